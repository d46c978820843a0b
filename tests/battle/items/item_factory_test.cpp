// Items made from their table rows: what stops the search, in the order it is checked, and the copy.
#include "battle/items/item_factory.hpp"

#include "platform/core/files.hpp"
#include "support/item_fixture.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Velk::Engine {
namespace {

using Problem = ItemTemplate::Problem;

// Runs each test on the shipped item table plus three rows of its own, kept in a temporary folder
// that the table texts are read from until TearDown.
class ItemFactory : public Testing::ShippedItems {
protected:
    void SetUp() override {
        ShippedItems::SetUp();
        std::filesystem::create_directories(folder_);
        std::ifstream shipped(*Platform::Files::AssetPath("Assets/Config/Resources/ItemCfg.txt"));
        std::ofstream out(folder_ / "ItemCfg.txt");
        // The added rows follow the copy directly, so the shipped text has to end with a line
        // break or 1997 would run on from its last row. 1999 has an id and no further columns.
        out << shipped.rdbuf() << "1997\tAssets/Tests/Plain.prefab\t1\t1\n"
            << "1998\tAssets/Quillmoor/Res/Prefab/Item/Missing.prefab\t1\t1\n"
            << "1999\n";
        // Flushes the rows to disk before the table is pointed at the folder.
        out.close();
        Cfg::H::TableTexts::SetFolder(folder_);
        Cfg::C::CItem::UnInit();
    }
    void TearDown() override {
        // The folder setting is reset before the files go, so it never names a deleted folder.
        Cfg::H::TableTexts::SetFolder({});
        ShippedItems::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // GoogleTest makes a new fixture object for each test, so each one asks for its own path.
    const std::filesystem::path folder_ = TestSupport::UniqueTempPath("item-factory");
};

TEST_F(ItemFactory, FindsTheRowAndATemplateThatCarriesAnItem) {
    struct Case {
        int id;
        Problem problem;
        const char* address;
    };
    // A missing row leaves the address empty, while a row whose template is unusable still reports
    // the address it named.
    const Case cases[] = {
        {999, Problem::NoRow, ""},
        {1997, Problem::NoTemplate, "Assets/Tests/Plain.prefab"},  // loads, but holds no Item
        {1998, Problem::NoTemplate, "Assets/Quillmoor/Res/Prefab/Item/Missing.prefab"},
        {Testing::kClothBag, Problem::None, "Assets/Quillmoor/Res/Prefab/Item/ClothBag.prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ItemTemplate found = FindItemTemplate(c.id);
        EXPECT_EQ(found.id, c.id);
        EXPECT_EQ(found.problem, c.problem);
        EXPECT_EQ(found.address, c.address);
        EXPECT_EQ(found.Found(), c.problem == Problem::None);
        EXPECT_EQ(found.prefab != nullptr, found.Found());
        EXPECT_EQ(found.model != nullptr, found.Found());
        if (!found.Found()) {
            EXPECT_EQ(MakeItem(found, scene), nullptr);
        }
    }
    EXPECT_TRUE(scene.FindObjectsOfType<Item>().empty()) << "nothing is copied for a template not found";
}

TEST_F(ItemFactory, ARowThatCannotBeReadThrowsAsReadingItDoes) {
    // The id is there, so this is not NoRow: the missing columns surface as an exception instead
    // of a Problem.
    EXPECT_THROW(FindItemTemplate(1999), std::out_of_range);
}

TEST_F(ItemFactory, MakesALooseCopyInTheScene) {
    const ItemTemplate found = FindItemTemplate(Testing::kClothBag);
    ASSERT_TRUE(found.Found());
    Item* item = MakeItem(found, scene);
    ASSERT_NE(item, nullptr);
    // The copy must be a separate object, since changing found.model would change the template
    // itself.
    EXPECT_NE(item, found.model);
    EXPECT_EQ(&item->scene(), &scene);
    EXPECT_EQ(item->_ItemType, ItemType::Backpack);
    EXPECT_EQ(item->_ItemState, ItemState::Normal);
    EXPECT_EQ(item->Owner.Get(), nullptr);
}

}  // namespace
}  // namespace Velk::Engine
