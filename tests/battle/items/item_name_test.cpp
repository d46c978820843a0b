// An item's name: drawn once, centred on the item, sized or shortened to its width, above the bag
// under it; a bag with tools on it names itself on a free cell.
#include "support/fighter_fixture.hpp"
#include "support/item_fixture.hpp"

#include "platform/core/text.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace Velk::Engine {
namespace {

using ItemName = Testing::ShippedItems;

// Widths in font sizes as the names are fitted: a Chinese character a whole size, ASCII 0.6.
float Ems(std::string_view text) {
    float ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (Platform::Text::StartsCodePoint(byte)) ems += byte < 0x80 ? 0.6f : 1.f;
    }
    return ems;
}

struct Label {
    std::string text;
    Platform::Vec3 at;
    float width, height;
};

Label LabelOf(const Item* item) {
    const Platform::TextMesh* name = item->NameLabel.Get();
    if (!name) return {};
    return {name->text, name->transform().Position(), Ems(name->text) * name->size, name->size};
}

bool Overlap(const Label& a, const Label& b) {
    return std::abs(a.at.x - b.at.x) * 2 < a.width + b.width && std::abs(a.at.y - b.at.y) * 2 < a.height + b.height;
}

TEST_F(ItemName, OneLabelPerItemCentredAndFittedToItsWidthEvenWhenTurned) {
    struct Case {
        int id;
        const char* name;  // empty: the template's own
        int turns;
        float width;  // cells across, as turned
        bool shortened;
    };
    const Case cases[] = {
        {Testing::kClothBag, "", 0, 2, false},
        {Testing::kHealingHerb, "", 0, 1, false},
        {Testing::kHealingHerb, "青铜长柄大刀", 0, 1, true},
        {Testing::kHealingHerb, "四字之名", 0, 1, false},  // smaller, not cut
        {Testing::kIronSword, "青铜长柄大刀", 0, 1, true},
        {Testing::kIronSword, "青铜长柄大刀", 1, 3, false},
        {Testing::kSilkSatchel, "", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.id << " " << c.name << " turned " << c.turns);
        Item* item = Make(c.id, {2, 3, 0});
        ASSERT_NE(item, nullptr);
        if (*c.name) item->ItemName = c.name;
        item->InstantRotateTo(c.turns);
        int labels = 0;
        for (const auto* text : item->gameObject().GetComponentsInChildren<Platform::TextMesh>()) {
            (void)text;
            ++labels;
        }
        EXPECT_EQ(labels, 1);
        const Label label = LabelOf(item);
        EXPECT_FLOAT_EQ(label.at.x, 2);
        EXPECT_FLOAT_EQ(label.at.y, 3);
        EXPECT_LE(label.width, c.width * item->CellSize * 0.9f);
        EXPECT_LE(label.height, 0.28f * item->CellSize + 1e-6f);
        EXPECT_GE(label.height, 0.17f * item->CellSize - 1e-6f) << "still readable";
        if (c.shortened) {
            EXPECT_TRUE(label.text.ends_with("…")) << label.text;
            EXPECT_TRUE(std::string_view(item->ItemName).starts_with(label.text.substr(0, label.text.size() - 3)));
        } else {
            EXPECT_EQ(label.text, item->ItemName);
        }
        scene.Destroy(&item->gameObject());
    }
}

TEST_F(ItemName, ABagNamesItselfOnAFreeCellBelowItsToolsNamesAndNotAtAllWhenFull) {
    Item* bag = Place(Testing::kClothBag, {0, 0});
    Item* sword = Place(Testing::kWoodenSword, {0, 0});  // the bag's left column
    ASSERT_TRUE(bag && sword);
    Testing::Step(scene, 1.f / 60, 20);
    // The bag's free column is x 1..2; its top cell is the first of the two equally near ones.
    const Label bagLabel = LabelOf(bag), swordLabel = LabelOf(sword);
    EXPECT_EQ(bagLabel.text, "布袋");
    EXPECT_FLOAT_EQ(bagLabel.at.x, 1.5f);
    EXPECT_FLOAT_EQ(bagLabel.at.y, -0.5f);
    EXPECT_LE(bagLabel.width, 0.9f);
    EXPECT_EQ(swordLabel.text, "木剑");
    EXPECT_FLOAT_EQ(swordLabel.at.x, 0.5f);
    EXPECT_FLOAT_EQ(swordLabel.at.y, -1.f);
    EXPECT_FALSE(Overlap(bagLabel, swordLabel));
    // Drawn above every part of the bag.
    int bagTop = -1;
    for (const auto* sprite : bag->gameObject().GetComponentsInChildren<Platform::SpriteRenderer>())
        bagTop = std::max(bagTop, sprite->sortingOrder);
    EXPECT_GT(sword->NameLabel->sortingOrder, bagTop);
    EXPECT_EQ(sword->NameLabel->sortingLayerName, "Item");

    Item* first = Place(Testing::kHealingHerb, {1, 0});
    Item* second = Place(Testing::kHealingHerb, {1, 1});
    ASSERT_TRUE(first && second);
    EXPECT_EQ(LabelOf(bag).text, "") << "every cell is taken";
    first->ChangeState(ItemState::Normal);  // leaves the grid
    EXPECT_EQ(LabelOf(bag).text, "布袋");
    EXPECT_FLOAT_EQ(LabelOf(bag).at.y, -0.5f);
    second->ChangeState(ItemState::Normal);
    sword->ChangeState(ItemState::Normal);
    EXPECT_FLOAT_EQ(LabelOf(bag).at.x, 1.f) << "empty again: centred";
    EXPECT_FLOAT_EQ(LabelOf(bag).at.y, -1.f);
}

// Picked up, a bag carries its tools as its children (as the press does) and keeps naming itself
// where they leave it free, not under them.
TEST_F(ItemName, ADraggedBagKeepsItsNameClearOfTheToolsItCarries) {
    Item* bag = Place(Testing::kClothBag, {0, 0});
    Item* sword = Place(Testing::kWoodenSword, {0, 0});
    ASSERT_TRUE(bag && sword);
    Testing::Step(scene, 1.f / 60, 20);
    bag->OtherItem_List = {sword};
    sword->ChangeState(ItemState::Drag);
    sword->KillMoveTween();
    sword->gameObject().SetParent(&bag->gameObject(), true);
    bag->ChangeState(ItemState::Drag);
    EXPECT_EQ(LabelOf(bag).text, "布袋");
    EXPECT_FLOAT_EQ(LabelOf(bag).at.x, 1.5f);
    EXPECT_FLOAT_EQ(LabelOf(bag).at.y, -0.5f);
    bag->transform().SetPosition(bag->transform().Position() + Platform::Vec3{3, -2, 0});
    EXPECT_FLOAT_EQ(LabelOf(bag).at.x, 4.5f) << "it rides with the bag";
    EXPECT_FALSE(Overlap(LabelOf(bag), LabelOf(sword)));
}

}  // namespace
}  // namespace Velk::Engine
