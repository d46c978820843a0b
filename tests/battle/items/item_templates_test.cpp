// Every shipped item template against its row of the item table, and the set covering every
// kind of item the grid and the shop tell apart.
#include "support/item_fixture.hpp"
#include "support/temp_assets.hpp"

#include "battle/items/weapon_item_ability.hpp"
#include "battle/skills/skill_item_ability.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// The set the shop draws from: every tag, six bag shapes, more low qualities than high, four to
// six starters, prices that grow with quality, armed weapons that pay mana, star tools, and
// every footprint within the shelf's three by three cells.
TEST_F(ShippedTemplates, TheSetCoversEveryKindOfItem) {
    std::set<ItemGrid> bagShapes;
    std::map<int, int> byQuality;
    std::map<int, std::pair<int, int>> priceRange;  // quality: cheapest, dearest
    int tags = 0, starTools = 0;
    for (const auto& row : Cfg::C::CItem::Is()) {
        SCOPED_TRACE(row->Id());
        const Item* item = Platform::Assets::LoadTemplate(row->MagicPath())->GetComponent<Item>();
        ++byQuality[item->ItemColor];
        auto [range, fresh] = priceRange.try_emplace(item->ItemColor, item->price, item->price);
        range->second.first = std::min(range->second.first, item->price);
        range->second.second = std::max(range->second.second, item->price);
        tags |= static_cast<int>(item->_ItemTag);
        EXPECT_LE(item->Sharp_Array.size(), 3u);
        for (const auto& column : item->Sharp_Array) EXPECT_LE(column.size(), 3u);
        if (item->_ItemType == ItemType::Backpack) {
            bagShapes.insert(item->Sharp_Array);
            continue;
        }
        if (item->HasTag(ItemTag::武器)) {
            const auto* weapon = item->gameObject().GetComponent<WeaponItemAbility>();
            ASSERT_NE(weapon, nullptr);
            EXPECT_GT(weapon->staminaCost, 0);
            EXPECT_GT(weapon->damageRange.x, 0);
            EXPECT_LE(weapon->damageRange.x, weapon->damageRange.y);
        }
        bool spots = false;
        for (int v : item->Sharp_List) spots = spots || v == 2;
        starTools += spots && item->_StarType != ItemTag::无;
    }
    EXPECT_GE(bagShapes.size(), 6u);
    EXPECT_EQ(tags, 4095) << "every tag from 武器 to 杂物";
    EXPECT_GE(starTools, 2);
    for (int quality = 1; quality <= 5; ++quality) EXPECT_GE(byQuality[quality], 1) << quality;
    for (int quality = 1; quality < 5; ++quality) {
        EXPECT_GE(byQuality[quality], byQuality[quality + 1]) << quality;
        EXPECT_LE(priceRange[quality].second, priceRange[quality + 1].first) << quality;
    }
    EXPECT_GE(byQuality[7], 4);
    EXPECT_LE(byQuality[7], 6);
    EXPECT_GE(Cfg::C::CItem::Is().size(), 40u);
}

// Together the shipped skills listen to every trigger and apply every effect.
TEST_F(ShippedTemplates, TheSkillsUseEveryTriggerAndEveryEffect) {
    std::map<int, int> triggers, effects;
    for (const auto& row : Cfg::C::CItem::Is()) {
        const auto* skills = Platform::Assets::LoadTemplate(row->MagicPath())->GetComponent<SkillItemAbility>();
        ASSERT_NE(skills, nullptr) << row->Id();
        for (const Skill& skill : skills->AllSkill) {
            ++triggers[static_cast<int>(skill.skillType)];
            ++effects[static_cast<int>(skill._SkillEffect)];
        }
    }
    int usedTwice = 0;
    for (int t = 0; t <= 7; ++t) EXPECT_GE(triggers[t], 1) << "trigger " << t;
    for (int e = 0; e <= 13; ++e) {
        EXPECT_GE(effects[e], 1) << "effect " << e;
        usedTwice += effects[e] >= 2;
    }
    EXPECT_GT(usedTwice, 7) << "most effects more than once";
}

}  // namespace
}  // namespace Velk::Engine
