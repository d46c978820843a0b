// Every shipped item template against its row of the item table, and the first set covering
// every kind of item the grid and the shop tell apart.
#include "support/item_fixture.hpp"
#include "support/temp_assets.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Velk::Engine {
namespace {

using ShippedTemplates = Testing::ShippedItems;

TEST_F(ShippedTemplates, EveryRowsTemplateLoadsAndAgreesWithItsRow) {
    std::set<std::string> named;
    for (const auto& row : Cfg::C::CItem::Is()) {
        SCOPED_TRACE(row->Id());
        named.insert(row->MagicPath());
        Platform::GameObject* prefab = Platform::Assets::LoadTemplate(row->MagicPath());
        ASSERT_NE(prefab, nullptr) << row->MagicPath();
        const Item* item = prefab->GetComponent<Item>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ItemID, row->Id());
        EXPECT_EQ(item->ItemColor, row->Color());
        EXPECT_EQ(item->price, row->Price());
        EXPECT_FALSE(item->ItemName.empty());
        EXPECT_EQ(item->gameObject().name + ".prefab", row->MagicPath().substr(row->MagicPath().rfind('/') + 1));
        // A bag carries the bag tag, a tool never does.
        EXPECT_EQ(item->HasTag(ItemTag::背包), item->_ItemType == ItemType::Backpack);
    }
    // And no template lies there without a row.
    for (const std::string& address : AssetsTest::AddressesEndingIn(".prefab")) {
        if (!address.starts_with("Assets/Quillmoor/Res/Prefab/Item/")) continue;
        EXPECT_TRUE(named.count(address)) << address;
    }
}

TEST_F(ShippedTemplates, TheFirstSetCoversEveryKindOfItem) {
    std::set<ItemGrid> bagShapes;
    std::map<int, int> byQuality;
    int weapons = 0, shields = 0, charms = 0, books = 0, starTools = 0;
    for (const auto& row : Cfg::C::CItem::Is()) {
        const Item* item = Platform::Assets::LoadTemplate(row->MagicPath())->GetComponent<Item>();
        ++byQuality[item->ItemColor];
        if (item->_ItemType == ItemType::Backpack) {
            bagShapes.insert(item->Sharp_Array);
            continue;
        }
        weapons += item->HasTag(ItemTag::武器);
        shields += item->HasTag(ItemTag::护盾);
        charms += item->HasTag(ItemTag::饰品);
        books += item->HasTag(ItemTag::秘籍);
        bool spots = false;
        for (int v : item->Sharp_List) spots = spots || v == 2;
        starTools += spots && item->_StarType != ItemTag::无;
    }
    EXPECT_GE(bagShapes.size(), 3u);
    EXPECT_GE(weapons, 1);
    EXPECT_GE(shields, 1);
    EXPECT_GE(charms, 1);
    EXPECT_GE(books, 1);
    EXPECT_GE(starTools, 1);
    for (int quality = 1; quality <= 5; ++quality) EXPECT_GE(byQuality[quality], 1) << quality;
    EXPECT_GE(byQuality[7], 3);
}

}  // namespace
}  // namespace Velk::Engine
