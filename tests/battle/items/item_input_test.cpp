// The item under the pointer, driven through scripted input and the collider hit test: the
// press, drag and release, buying at the buy line, the fly-back, a bag carrying its tools,
// turning by a second touch, selling and the tooltip.
#include "support/item_input_scene.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

// Items open the tooltip by type; the battle layer's program has no screens of its own.
[[maybe_unused]] const bool kTooltipStandIn = Velk::Tool::UIManager::RegisterScreenAs<ShowItemDescUI>(
    "ShowItemDescUI", [] { return std::unique_ptr<Velk::Tool::UIBase>(new Testing::StandInTooltip()); });

using Testing::kClothBag;
using Testing::kHealingHerb;
using Testing::kWoodenSword;

using ItemInput = Testing::ItemInputScene;
using Testing::Journal;
using Testing::StandInTooltip;

bool InGrid(const Inventory& grid, const Item* item) {
    auto holds = [&](const std::vector<Platform::Ref<Item>>& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r == item; });
    };
    return holds(grid.ToolItems) || holds(grid.BackPackItems);
}

struct BuyCase {
    const char* name;
    float dropX;  // the item's x at the release; the buy line is at x 1
    int money;
    bool bought;
    int moneyAfter;
};

TEST_F(ItemInput, AnOfferIsBoughtStrictlyLeftOfTheBuyLineWhenThePlayerCanPay) {
    const BuyCase cases[] = {
        {"on the line", 1.f, 3, false, 3},
        {"just left, price equal to the gold", 1.f - 1.f / 72, 3, true, 0},
        {"left, one gold short", 0.f, 2, false, 2},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        store->storeItems.clear();
        player->Money = c.money;
        Item* sword = Make(kWoodenSword);  // price 3, a starter (colour 7)
        const Platform::Vec3 shelf{6, 2, 0};
        Offer(sword, shelf);
        const std::string name = sword->gameObject().name;

        Mouse(Screen(6, 2), true);
        // The drag state names the held offer when it changes.
        EXPECT_EQ(holders->CurrentState(), InputState::DraggingToolItem);
        EXPECT_EQ(holders->currentItem.Get(), sword);
        EXPECT_EQ(sword->_ItemState, ItemState::Drag);
        Mouse(Screen(c.dropX, 3), true, false, 20);
        EXPECT_FLOAT_EQ(sword->transform().Position().x, c.dropX);
        EXPECT_EQ(sword->transform().Position().z, 3);
        Mouse(Screen(c.dropX, 3), false);

        EXPECT_EQ(holders->CurrentState(), InputState::None);
        EXPECT_EQ(holders->currentItem.Get(), nullptr);
        EXPECT_EQ(player->Money, c.moneyAfter);
        if (c.bought) {
            EXPECT_FALSE(sword->isStore);
            EXPECT_TRUE(store->storeItems.empty());
            EXPECT_EQ(sword->_ItemState, ItemState::Normal);  // nowhere to fit: loose
            EXPECT_EQ(journal, (Journal{"state(2," + name + ")", "money(0)", "remove(isStore=true)",
                                        "refresh(offers=0)", "state(0," + name + ")"}));
        } else {
            // It flies back to its place on the shelf.
            Testing::Step(scene, kDt, 20);
            EXPECT_TRUE(sword->isStore);
            EXPECT_EQ(store->storeItems.size(), 1u);
            EXPECT_EQ(sword->_ItemState, ItemState::Store);
            EXPECT_EQ(sword->transform().Position(), shelf);
            // None is raised while the item is still named; it is let go after.
            EXPECT_EQ(journal, (Journal{"state(2," + name + ")", "state(0," + name + ")"}));
        }
        scene.Destroy(&sword->gameObject());
        Testing::Step(scene, kDt, 1);
    }
}

TEST_F(ItemInput, BuyingRaisesBuySuccefulAfterTheFreeRefresh) {
    player->Money = 10;
    Item* sword = Make(kWoodenSword);
    Offer(sword, {6, 2, 0});
    sword->BuySucceful.Add([this] { journal.push_back("BuySucceful"); });
    Drag(Screen(6, 2), Screen(-3, 3));
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(journal[2], "remove(isStore=true)");
    EXPECT_EQ(journal[3], "refresh(offers=0)");
    EXPECT_EQ(journal[4], "BuySucceful");
    EXPECT_EQ(player->Money, 7);
}

TEST_F(ItemInput, APlacedToolInFrontOfItsBagIsTheOnePressed) {
    Item* bag = Settled(kClothBag, {0, 0});
    Item* herb = Settled(kHealingHerb, {0, 0});
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(herb, nullptr);
    EXPECT_EQ(herb->transform().Position().z, -1);
    EXPECT_EQ(bag->transform().Position().z, 0);

    Mouse(CellCentre(0, 0), true);
    EXPECT_EQ(holders->currentItem.Get(), herb);
    EXPECT_FALSE(InGrid(*grid, herb));
    // Dropped over another free cell of the bag: placed there, at z -1 once the snap ends.
    Mouse(HoldOverCell(1, 1), true, false, 20);
    Mouse(HoldOverCell(1, 1), false);
    EXPECT_EQ(herb->_ItemState, ItemState::BackPack);
    EXPECT_EQ(herb->InventoryPos, (Vector3Int{1, 1, 0}));
    Testing::Step(scene, kDt, 20);
    EXPECT_EQ(herb->transform().Position(), (Platform::Vec3{1.5f, -1.5f, -1}));
}

TEST_F(ItemInput, ABagCarriesItsToolsTurnsThemAndIsPlacedBeforeThem) {
    Item* bag = Settled(kClothBag, {0, 0});
    Item* first = Settled(kHealingHerb, {0, 0});
    Item* second = Settled(kHealingHerb, {1, 1});
    ASSERT_TRUE(bag && first && second);

    Mouse(CellCentre(1, 0), true);
    EXPECT_EQ(holders->currentItem.Get(), bag);
    EXPECT_EQ(holders->CurrentState(), InputState::DraggingBackpackItem);
    for (Item* tool : {first, second}) {
        EXPECT_EQ(tool->_ItemState, ItemState::Drag);
        EXPECT_EQ(tool->gameObject().Parent(), &bag->gameObject());
        EXPECT_FALSE(InGrid(*grid, tool));
    }
    EXPECT_TRUE(grid->ToolItems.empty());
    EXPECT_TRUE(grid->BackPackItems.empty());

    // Held by the bag's centre over the grid's first four cells, turned once by the right button.
    const Platform::Vec2 over = Screen(1, -1 - 2);
    Mouse(over, true, false, 20);
    Mouse(over, true, true);
    Mouse(over, true, false, 20);
    EXPECT_EQ(bag->RotationState_int, 1);
    EXPECT_EQ(first->RotationState_int, 1);
    EXPECT_EQ(second->RotationState_int, 1);

    log.Clear();
    Mouse(over, false);
    std::vector<std::string> entered;
    for (const auto& line : log.Lines())
        if (line.text.ends_with(" has entered the backpack.")) entered.push_back(line.text);
    ASSERT_EQ(entered.size(), 3u);
    EXPECT_EQ(entered[0], bag->gameObject().name + " has entered the backpack.");
    EXPECT_EQ(grid->BackPackItems.size(), 1u);
    EXPECT_EQ(grid->ToolItems.size(), 2u);
    for (Item* tool : {first, second}) {
        EXPECT_EQ(tool->gameObject().Parent(), nullptr);
        EXPECT_EQ(tool->_ItemState, ItemState::BackPack);
    }
    // The turn carried the tool on the bag's top-left cell to its top-right one.
    EXPECT_EQ(first->InventoryPos, (Vector3Int{1, 0, 0}));
    EXPECT_EQ(second->InventoryPos, (Vector3Int{0, 1, 0}));
    EXPECT_TRUE(bag->OtherItem_List.empty());
}

TEST_F(ItemInput, ASecondTouchTurnsOnceWhileItStaysDownAndALaterOneTurnsAgain) {
    Settled(kClothBag, {0, 0});
    Item* sword = Settled(kWoodenSword, {0, 0});
    ASSERT_NE(sword, nullptr);
    const Platform::Vec2 at = CellCentre(0, 0);
    Fingers({{0, at}});
    EXPECT_EQ(holders->currentItem.Get(), sword);
    Fingers({{0, at}}, 5);
    EXPECT_EQ(sword->RotationState_int, 0);  // the pressing finger never turns it
    Fingers({{0, at}, {1, Screen(5, 0)}}, 30);
    EXPECT_EQ(sword->RotationState_int, 1);
    Fingers({{0, at}, {1, Screen(5, 0)}, {2, Screen(6, 0)}}, 30);
    EXPECT_EQ(sword->RotationState_int, 2);
    // The first finger still moves it.
    Fingers({{0, Screen(-2, 0)}, {1, Screen(5, 0)}, {2, Screen(6, 0)}});
    EXPECT_FLOAT_EQ(sword->transform().Position().x, -2);
    Fingers({});
    EXPECT_EQ(holders->CurrentState(), InputState::None);
}

TEST_F(ItemInput, SellingABagLeavesItsToolsAndSellsOnlyTheBagOnce) {
    Item* bag = Settled(kClothBag, {0, 0});
    Item* first = Settled(kHealingHerb, {0, 0});
    Item* second = Settled(kHealingHerb, {1, 1});
    ASSERT_TRUE(bag && first && second);
    player->Money = 0;
    const std::string bagName = bag->gameObject().name;
    Platform::Ref<Item> bagRef = bag;

    Drag(CellCentre(1, 0), Screen(10, -2));  // the bag's centre at the sell area's centre
    Testing::Step(scene, kDt, 3);
    EXPECT_EQ(store->sold, (std::vector<std::string>{bagName}));
    EXPECT_EQ(player->Money, 1);  // half of 2
    EXPECT_EQ(bagRef.Get(), nullptr);
    for (Item* tool : {first, second}) {
        EXPECT_EQ(tool->gameObject().Parent(), nullptr);
        EXPECT_EQ(tool->_ItemState, ItemState::Normal);  // the bag went loose first: nothing to lie on
    }
    EXPECT_EQ(holders->CurrentState(), InputState::None);
}

TEST_F(ItemInput, OutsideTheShopAPressOnlyOpensTheTooltip) {
    Item* bag = Settled(kClothBag, {0, 0});
    ASSERT_NE(bag, nullptr);
    const Platform::Vec3 before = bag->transform().Position();
    for (BattleState state : {BattleState::Battle, BattleState::MainUI}) {
        SCOPED_TRACE(static_cast<int>(state));
        holders->currentBattleState = state;
        StandInTooltip::opens = StandInTooltip::closes = 0;
        Mouse(CellCentre(0, 0), true);
        EXPECT_EQ(StandInTooltip::opens, 1);
        EXPECT_EQ(StandInTooltip::lastItem, bag);
        Mouse(Screen(4, 4), true, false, 10);
        EXPECT_EQ(StandInTooltip::closes, 0);
        Mouse(Screen(4, 4), false);
        EXPECT_EQ(StandInTooltip::closes, 1);
        EXPECT_EQ(bag->_ItemState, ItemState::BackPack);
        EXPECT_EQ(bag->transform().Position(), before);
        EXPECT_TRUE(InGrid(*grid, bag));
        EXPECT_EQ(holders->CurrentState(), InputState::None);
        EXPECT_TRUE(journal.empty());
    }
}

// Where an item lies, how it is turned and whose child it is: a tap must leave all of it as it was.
struct Pose {
    ItemState state;
    Vector3Int cell;
    int rotation;
    Platform::Vec3 position;
    const Platform::GameObject* parent;
    bool operator==(const Pose&) const = default;
};

Pose PoseOf(const Item* item) {
    return {item->_ItemState, item->InventoryPos, item->RotationState_int, item->transform().Position(),
            item->gameObject().Parent()};
}

// Held for a second and a half with the pointer wandering less than a quarter cell (18 logical
// pixels here), a press is a tap: the tooltip opens and closes, and every item stays put.
TEST_F(ItemInput, ATapLeavesEveryItemWhereItWasWithTheTooltipShownAndClosed) {
    Item* bag = Settled(kClothBag, {0, 0});
    Item* sword = Settled(kWoodenSword, {0, 0});  // the bag's left column
    Item* herb = Settled(kHealingHerb, {1, 1});
    Item* offer = Make(kWoodenSword);
    Offer(offer, {6, 2, 0});
    Item* loose = Make(kHealingHerb, {10, 0, 3});  // lying in the sell area
    ASSERT_TRUE(bag && sword && herb && offer && loose);
    player->Money = 10;

    struct TapCase {
        const char* name;
        Platform::Vec2 at;
        Item* pressed;
    };
    const TapCase cases[] = {
        {"a placed tool", CellCentre(0, 0), sword},
        {"a bag with tools on it", CellCentre(1, 0), bag},
        {"an offer", Screen(6, 2), offer},
        {"a loose item in the sell area", Screen(10, 0), loose},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Item*> all{bag, sword, herb, offer, loose};
        std::vector<Pose> before;
        for (Item* item : all) before.push_back(PoseOf(item));
        StandInTooltip::opens = StandInTooltip::closes = 0;
        journal.clear();

        const Platform::Vec3 pressedAt = c.pressed->transform().Position();
        Mouse(c.at, true);
        EXPECT_EQ(holders->currentItem.Get(), c.pressed);
        EXPECT_EQ(StandInTooltip::opens, 1);
        EXPECT_EQ(StandInTooltip::lastItem, c.pressed);
        Mouse(c.at + Platform::Vec2{12, -10}, true, false, 45);
        EXPECT_EQ(c.pressed->transform().Position(), pressedAt) << "held still, it does not rise";
        Mouse(c.at + Platform::Vec2{-15, 8}, true, false, 45);
        EXPECT_EQ(StandInTooltip::closes, 0);
        Mouse(c.at + Platform::Vec2{-15, 8}, false);
        EXPECT_EQ(StandInTooltip::closes, 1);
        Testing::Step(scene, kDt, 30);  // any snap or fly-back has ended

        for (std::size_t k = 0; k < all.size(); ++k) {
            SCOPED_TRACE(all[k]->ItemName);
            EXPECT_EQ(PoseOf(all[k]), before[k]);
        }
        for (Item* placed : {bag, sword, herb}) EXPECT_TRUE(InGrid(*grid, placed));
        EXPECT_EQ(grid->BackPackItems.size(), 1u);
        EXPECT_EQ(grid->ToolItems.size(), 2u);
        EXPECT_TRUE(bag->OtherItem_List.empty());
        EXPECT_TRUE(offer->isStore);
        EXPECT_EQ(store->storeItems.size(), 1u);
        EXPECT_TRUE(store->sold.empty());
        EXPECT_EQ(player->Money, 10);  // nothing bought, nothing sold
        EXPECT_EQ(holders->CurrentState(), InputState::None);
        EXPECT_EQ(holders->currentItem.Get(), nullptr);
    }
}

// Past a quarter cell the press is a drag for good, even if the pointer comes back: the item
// rises by the lift above the pointer and is put down where it is drawn.
TEST_F(ItemInput, APointerThatMovedPastAQuarterCellDragsEvenWhenItComesBack) {
    Settled(kClothBag, {0, 0});
    Item* herb = Settled(kHealingHerb, {0, 0});
    ASSERT_NE(herb, nullptr);
    const Platform::Vec2 at = CellCentre(0, 0);
    Mouse(at, true);
    Mouse(at + Platform::Vec2{19, 0}, true, false, 20);
    Mouse(at, true, false, 5);
    EXPECT_FLOAT_EQ(herb->transform().Position().y, -0.5f + 2);
    EXPECT_EQ(herb->transform().Position().z, 3);
    Mouse(at, false);
    EXPECT_EQ(herb->_ItemState, ItemState::Normal);  // above the grid: loose
    EXPECT_FALSE(InGrid(*grid, herb));
}

TEST_F(ItemInput, ALooseItemCanBePressedAndDraggedAgain) {
    Item* herb = Make(kHealingHerb, {-3, 0, 3});
    Settled(kClothBag, {0, 0});
    Mouse(Screen(-3, 0), true);
    EXPECT_EQ(holders->currentItem.Get(), herb);
    Mouse(HoldOverCell(0, 0), true, false, 20);
    Mouse(HoldOverCell(0, 0), false);
    EXPECT_EQ(herb->_ItemState, ItemState::BackPack);
    EXPECT_EQ(herb->InventoryPos, (Vector3Int{0, 0, 0}));
}

}  // namespace
}  // namespace Velk::Engine
