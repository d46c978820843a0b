// The backpack grid with the shipped items: the fit test, placing by cell and rotation, star
// partners, bag contents, removal, clearing and the loaders' routine.
#include "support/item_fixture.hpp"

#include "config/c_type_name.hpp"
#include "platform/core/files.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;
using Testing::kClothBag;
using Testing::kHealingHerb;
using Testing::kIronSword;
using Testing::kJadeCharm;
using Testing::kLeatherPouch;
using Testing::kSilkSatchel;
using Testing::kThunderTalisman;
using Testing::kWoodenSword;
using Cells = std::vector<std::pair<int, int>>;

using GridFit = Testing::ShippedItems;

TEST_F(GridFit, TheFitTestMarksEachOccupiedCell) {
    // An empty grid: a bag fits wherever all its cells lie inside, a tool nowhere.
    EXPECT_EQ(grid->CanAddItem(3, 4, {{1, 1}, {1, 1}}, ItemType::Backpack), (FitResult{true, {{1, 1}, {1, 1}}}));
    // A shape's outer index runs along x and its inner index along y. At (4, 4) the second column
    // lands on x 5, past the last column 4, so its two cells are marked 2 while the first column's
    // cells still pass with 1.
    EXPECT_EQ(grid->CanAddItem(4, 4, {{1, 1}, {1, 1}}, ItemType::Backpack), (FitResult{false, {{1, 1}, {2, 2}}}));
    EXPECT_EQ(grid->CanAddItem(0, 0, {{1, 1}}, ItemType::Tool), (FitResult{false, {{2, 2}}}));
    // Star spots and empty elements stay 0; a shape without occupied cells fits everywhere.
    EXPECT_EQ(grid->CanAddItem(0, 0, {{2, 1, 0}}, ItemType::Backpack), (FitResult{true, {{0, 1, 0}}}));
    EXPECT_EQ(grid->CanAddItem(-9, 99, {{0, 2}}, ItemType::Tool), (FitResult{true, {{0, 0}}}));

    ASSERT_NE(Place(kClothBag, {3, 0}), nullptr);  // covers (3..4, 0..1)
    // A bag with one cell over another bag's cell.
    EXPECT_EQ(grid->CanAddItem(2, 1, {{1, 1}, {1, 1}}, ItemType::Backpack), (FitResult{false, {{1, 1}, {2, 1}}}));
    // A tool with one cell outside: that cell fails, the covered free ones pass.
    EXPECT_EQ(grid->CanAddItem(4, -1, {{1, 1, 1}}, ItemType::Tool), (FitResult{false, {{2, 1, 1}}}));
    // The herb takes (4, 1), the last of the three cells tested just before. The same call now
    // marks that cell 2 as well: a bag cell that already holds a tool is refused just like one
    // outside the grid.
    ASSERT_NE(Place(kHealingHerb, {4, 1}), nullptr);
    EXPECT_EQ(grid->CanAddItem(4, -1, {{1, 1, 1}}, ItemType::Tool), (FitResult{false, {{2, 1, 2}}}));
}

// This grid has not had InitializeSlots called, so Slots is empty and even cell (0, 0) counts as
// outside. Both the fit test and the drag overlay must answer false here without indexing Slots or
// filling it.
TEST_F(GridFit, AGridWithoutSlotsFitsNothingAndIsLeftAlone) {
    Inventory* fresh = scene.CreateObject("Fresh")->AddComponent<Inventory>();
    EXPECT_EQ(fresh->CanAddItem(0, 0, {{1}}, ItemType::Backpack), (FitResult{false, {{2}}}));
    Item* bag = Make(kClothBag);
    EXPECT_FALSE(fresh->TryAddItemTwo(*bag).first);
    EXPECT_TRUE(fresh->Slots.empty());
}

TEST_F(GridFit, ARecordsCellIsTheCellUnderTheRootMarkerAfterTheTurn) {
    // Turned once the L-shape is [[0,0,1],[1,1,1]] with its root at (0,2): the origin is (1,0).
    Item* turned = Place(kSilkSatchel, {1, 2}, 1);
    ASSERT_NE(turned, nullptr);
    // The origin is the record's cell less the root's offset: (1, 2) - (0, 2) = (1, 0). The turned
    // shape's first column has just its third entry set, giving (1, 2); its second column is full,
    // giving (2, 0) to (2, 2).
    EXPECT_EQ(Covered(turned, true), (Cells{{1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    // The stored position is the cell under the root marker, not the shape's origin (1, 0).
    EXPECT_EQ(turned->InventoryPos, (Vector3Int{1, 2, 0}));
    EXPECT_EQ(turned->_ItemState, ItemState::BackPack);
    EXPECT_EQ(turned->Owner.Get(), grid);

    // Unturned from the same cell it runs rightward from there.
    Item* plain = Place(kSilkSatchel, {1, 3}, 0);
    ASSERT_NE(plain, nullptr);
    // None of these cells belongs to the turned satchel, so both bags can lie in the grid
    // together.
    EXPECT_EQ(Covered(plain, true), (Cells{{1, 3}, {2, 3}, {3, 3}, {3, 4}}));
    // The snap ends on the cell's centre, a bag at z 0.
    Testing::Step(scene, 0.05f, 5);
    const Platform::Vec3 marker = plain->Positon_Transform->Position();
    // Cells are one unit wide and y runs downward from the grid's corner, so the centre of cell
    // (1, 3) is x = 1 + 0.5 and y = -(3 + 0.5).
    EXPECT_NEAR(marker.x, 1.5f, 1e-5);
    EXPECT_NEAR(marker.y, -3.5f, 1e-5);
    EXPECT_EQ(plain->transform().Position().z, 0.f);
}

TEST_F(GridFit, ToolsNeedBagsPlacedBeforeThem) {
    // No bag covers (0, 0) yet, so the record is refused with a warning and a null result. The
    // same record succeeds below once the bag is there, so the order of records matters.
    EXPECT_EQ(Place(kWoodenSword, {0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(Level::Warning, "does not fit"));
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    Item* sword = Place(kWoodenSword, {0, 0});
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(Covered(sword), (Cells{{0, 0}, {0, 1}}));
    Testing::Step(scene, 0.05f, 5);
    // A placed tool rests at z -1 and a bag at z 0, which keeps the two layers apart in depth.
    EXPECT_EQ(sword->transform().Position().z, -1.f);
    // The refused sword was destroyed, not left loose.
    EXPECT_EQ(scene.FindObjectsOfType<Item>().size(), 2u);
}

TEST_F(GridFit, AddingAPlacedItemAgainFails) {
    Item* bag = Place(kClothBag, {0, 0});
    ASSERT_NE(bag, nullptr);
    // The fit test makes no exception for the item's own cells: all four are already held by this
    // very bag, so each is marked 2. The refusal also keeps the bag from being listed twice.
    const FitResult again = grid->AddItem(*bag);
    EXPECT_FALSE(again.first);
    EXPECT_EQ(again.second, (ItemGrid{{2, 2}, {2, 2}}));
    EXPECT_EQ(grid->BackPackItems.size(), 1u);
}

using StarPartners = Testing::ShippedItems;

TEST_F(StarPartners, APartnerOnTwoSpotsCountsOnceAtTheFirst) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kClothBag, {2, 0}), nullptr);
    // Spots left (x 0) and right (x 2) of its column x 1.
    Item* talisman = Place(kThunderTalisman, {1, 0});
    ASSERT_NE(talisman, nullptr);
    // The sword arrives after the talisman, so the talisman's partner list has to be brought up to
    // date by later placements, not just by its own.
    Item* sword = Place(kWoodenSword, {0, 0});
    ASSERT_NE(sword, nullptr);
    ASSERT_EQ(talisman->StarItem_List.size(), 1u);
    EXPECT_EQ(talisman->StarItem_List[0].Get(), sword);
    // In star marks 3 is a counted partner and 4 a spot without one. The sword lies under both
    // left spots, (0, 0) and (0, 1): the first gives 3, the repeat 4. The middle column is the
    // talisman's own cells and stays 0; the right spots hold no tool.
    EXPECT_EQ(talisman->StarInfo(*grid, 0, 0), (ItemGrid{{3, 4}, {0, 0}, {4, 4}}));
}

TEST_F(StarPartners, ASpotOutsideTheGridMarksNothing) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    Item* talisman = Place(kThunderTalisman, {0, 0});  // origin (-1, 0)
    ASSERT_NE(talisman, nullptr);
    // With the origin at x -1 the left spots fall outside and stay 0, while the right ones fall on
    // x 1, inside the grid but without a tool, and give 4. A 0 therefore means no spot to show,
    // and a 4 an unfilled one.
    EXPECT_EQ(talisman->StarInfo(*grid, -1, 0), (ItemGrid{{0, 0}, {0, 0}, {4, 4}}));
}

TEST_F(StarPartners, APartnerCarriesEveryTagOfTheStarType) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kClothBag, {2, 0}), nullptr);
    Item* herb = Place(kHealingHerb, {1, 0});
    Item* sword = Place(kWoodenSword, {2, 0});  // (2,0) and (2,1)
    Item* charm = Place(kJadeCharm, {1, 1});    // spots (1,0) (0,1) (2,1) (1,2)
    ASSERT_TRUE(herb && sword && charm);
    // Read by spot: (0, 1) and (1, 2) hold no tool, (1, 0) holds the herb, whose tag does not
    // match, and (2, 1) holds the sword, the one 3.
    EXPECT_EQ(charm->StarInfo(*grid, 0, 0), (ItemGrid{{0, 4, 0}, {4, 0, 4}, {0, 3, 0}}));
    ASSERT_EQ(charm->StarItem_List.size(), 1u);
    EXPECT_EQ(charm->StarItem_List[0].Get(), sword);

    // 武器 | 护盾: a weapon alone is no partner; one tagged 武器 | 护盾 | 火 is.
    charm->_StarType = ItemTag::武器 | ItemTag::护盾;
    // Writing the star type or an item's tag does not change the partner lists by itself;
    // RefreshItem works them out again. The match needs every bit of the star type, and further
    // bits such as 火 do no harm.
    grid->RefreshItem();
    EXPECT_TRUE(charm->StarItem_List.empty());
    sword->_ItemTag = ItemTag::武器 | ItemTag::护盾 | ItemTag::火;
    grid->RefreshItem();
    EXPECT_EQ(charm->StarItem_List.size(), 1u);
}

TEST_F(StarPartners, TheToolOverlayShowsFitAndSpotsOverTheWholeGrid) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kClothBag, {2, 0}), nullptr);
    Item* herb = Place(kHealingHerb, {1, 0});
    Item* sword = Place(kWoodenSword, {2, 0});
    ASSERT_TRUE(herb && sword);
    Item* charm = Make(kJadeCharm);
    // The charm is held over the cell without being placed; the overlay works out its cells from
    // where the item currently is.
    charm->MoveItem(grid->Layout().GetCellCenterWorld({1, 1, 0}));
    const FitResult view = grid->TryAddItemTwo(*charm);
    EXPECT_TRUE(view.first);
    // The overlay is as large as the grid, 5 columns by 6 rows, indexed [x][y], unlike the fit
    // test's result, which has the size of the item's shape.
    ItemGrid expected(5, std::vector<int>(6, 0));
    expected[1][1] = 1;
    expected[1][0] = 4;  // the herb is no weapon
    expected[0][1] = 4;
    expected[2][1] = 3;
    expected[1][2] = 4;  // inside the grid, though no bag covers it
    EXPECT_EQ(view.second, expected);
    // The overlay call also fills the partner list of an item that is not yet placed, and each
    // further call replaces it: over the corner below, the sword is dropped again.
    ASSERT_EQ(charm->StarItem_List.size(), 1u);

    // Over the corner: the spots beyond the edge are left out.
    charm->MoveItem(grid->Layout().GetCellCenterWorld({0, 0, 0}));
    const FitResult corner = grid->TryAddItemTwo(*charm);
    ItemGrid edge(5, std::vector<int>(6, 0));
    edge[0][0] = 1;
    edge[1][0] = 4;
    edge[0][1] = 4;
    EXPECT_EQ(corner.second, edge);
    EXPECT_TRUE(charm->StarItem_List.empty());
}

TEST_F(StarPartners, LeavingTheGridLetsGoOfThePartners) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kClothBag, {2, 0}), nullptr);
    Item* talisman = Place(kThunderTalisman, {1, 0});
    Item* sword = Place(kWoodenSword, {0, 0});
    ASSERT_TRUE(talisman && sword);
    int downs = 0;
    talisman->DownStar.Add([&] { ++downs; });
    // Changing to Drag is what takes the item out of its grid: its slots, its place in the tool
    // list, its owner and its partners all go, while the sword stays.
    talisman->ChangeState(ItemState::Drag);
    EXPECT_GE(downs, 1);
    EXPECT_TRUE(talisman->StarItem_List.empty());
    EXPECT_EQ(talisman->Owner.Get(), nullptr);
    EXPECT_EQ(grid->ToolItems.size(), 1u);
    EXPECT_TRUE(Covered(talisman).empty());
}

TEST_F(StarPartners, ADestroyedPartnerIsNeverCalled) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kClothBag, {2, 0}), nullptr);
    Item* talisman = Place(kThunderTalisman, {1, 0});
    Item* sword = Place(kWoodenSword, {0, 0});
    ASSERT_TRUE(talisman && sword);
    scene.Destroy(&sword->gameObject());
    scene.Tick(0.02f);
    // The list still has its entry after the partner is destroyed, but the entry now gives null.
    // Code that walks the list between refreshes has to check each entry; RefreshItem then drops
    // the dead one.
    ASSERT_EQ(talisman->StarItem_List.size(), 1u);
    EXPECT_EQ(talisman->StarItem_List[0].Get(), nullptr);
    grid->RefreshItem();
    EXPECT_TRUE(talisman->StarItem_List.empty());
    EXPECT_EQ(talisman->StarInfo(*grid, 0, 0), (ItemGrid{{4, 4}, {0, 0}, {4, 4}}));
}

TEST_F(StarPartners, ADestroyedItemLetsGoOfItsPartners) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kClothBag, {2, 0}), nullptr);
    Item* talisman = Place(kThunderTalisman, {1, 0});
    ASSERT_NE(Place(kWoodenSword, {0, 0}), nullptr);
    ASSERT_NE(talisman, nullptr);
    int downs = 0;
    // The counter is attached after the sword is placed, so the single call counted comes from the
    // destruction and not from an earlier refresh.
    talisman->DownStar.Add([&] { ++downs; });
    scene.Destroy(&talisman->gameObject());
    scene.Tick(0.02f);
    EXPECT_EQ(downs, 1);
}

using BagContents = Testing::ShippedItems;

TEST_F(BagContents, ToolsOnABagAreListedOnceInScanOrder) {
    Item* bag = Place(kClothBag, {0, 0});
    Item* herb = Place(kHealingHerb, {1, 0});
    Item* sword = Place(kWoodenSword, {0, 0});  // two of the bag's cells
    ASSERT_TRUE(bag && herb && sword);
    const auto found = grid->FindToolItemsForBackPackItem(*bag);
    ASSERT_EQ(found.size(), 2u);
    // The scan goes by cell, not by time of placing: the sword at x 0 comes before the herb at x
    // 1, although the herb was placed first. The sword is met on two cells but listed once.
    EXPECT_EQ(found[0].Get(), sword);
    EXPECT_EQ(found[1].Get(), herb);
    EXPECT_TRUE(grid->FindToolItemsForBackPackItem(*sword).empty());
    // The bag's own contents list, kept by every refresh: in placement scan order, each once.
    ASSERT_EQ(bag->BackPackInItem_List.size(), 2u);
    EXPECT_EQ(bag->BackPackInItem_List[0].Get(), sword);
    EXPECT_EQ(bag->BackPackInItem_List[1].Get(), herb);
}

TEST_F(BagContents, RemovalClearsTheItemsOwnSlotsEvenAfterItMoved) {
    Item* first = Place(kClothBag, {0, 0});
    Item* second = Place(kClothBag, {2, 0});
    ASSERT_TRUE(first && second);
    // Moved over the second bag without leaving the grid: removal must not free the other's cells.
    first->transform().SetPosition(first->transform().Position() + Platform::Vec3{2, 0, 0});
    // Removal has to go by the slots that hold the item. Working from its present position would
    // free x 2 and 3, which belong to the second bag, and leave its own cells taken.
    grid->RemoveItem(*first);
    EXPECT_TRUE(Covered(first, true).empty());
    EXPECT_EQ(Covered(second, true), (Cells{{2, 0}, {2, 1}, {3, 0}, {3, 1}}));
    EXPECT_FALSE(grid->Slots[0][0].IsEnabled);
    EXPECT_TRUE(grid->Slots[2][0].IsEnabled);
    ASSERT_EQ(grid->BackPackItems.size(), 1u);
    EXPECT_EQ(grid->BackPackItems[0].Get(), second);
    EXPECT_EQ(first->Owner.Get(), nullptr);
}

TEST_F(BagContents, AnItemLeavesTheGridThatHoldsIt) {
    Inventory* other = scene.CreateObject("Other")->AddComponent<Inventory>();
    other->transform().SetPosition({10, 0, 0});
    // Needed before placing, since a grid without slots refuses everything.
    other->InitializeSlots();
    Item* bag = other->PlaceSavedItem({kClothBag, 0, {0, 0, 0}});
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(Place(kLeatherPouch, {0, 0}), nullptr);
    // Both grids hold a bag at their cell (0, 0), so taking the item out of the wrong one would
    // show in the checks below. The grid to leave is the item's owner.
    bag->ChangeState(ItemState::Drag);
    EXPECT_TRUE(other->BackPackItems.empty());
    EXPECT_FALSE(other->Slots[0][0].IsEnabled);
    EXPECT_EQ(grid->BackPackItems.size(), 1u);
    EXPECT_TRUE(grid->Slots[0][0].IsEnabled);
}

TEST_F(BagContents, ClearingDestroysEveryItemAndResetsEverySlot) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    ASSERT_NE(Place(kLeatherPouch, {2, 0}), nullptr);
    ASSERT_NE(Place(kWoodenSword, {0, 0}), nullptr);
    ASSERT_NE(Place(kIronSword, {2, 0}, 1), nullptr);  // turned along the pouch
    log.Clear();
    grid->ClearAndDestroyAllItems();
    EXPECT_TRUE(grid->ToolItems.empty());
    EXPECT_TRUE(grid->BackPackItems.empty());
    // Checked before the next tick: clearing must reset the slots itself, not leave it to the
    // items' later destruction.
    for (const auto& column : grid->Slots)
        for (const ItemSlotOne& slot : column) {
            EXPECT_FALSE(slot.IsEnabled);
            EXPECT_TRUE(slot.IsEmpty);
            EXPECT_FALSE(slot.BackPack_Item.IsSet());
            EXPECT_FALSE(slot.Tool_Item.IsSet());
        }
    EXPECT_EQ(log.Count(Level::Info, "All items destroyed and inventory cleared."), 1);
    scene.Tick(0.02f);
    EXPECT_TRUE(scene.FindObjectsOfType<Item>().empty());
}

TEST_F(BagContents, SlotMapLinesAreWrittenOnlyWhenAsked) {
    ASSERT_NE(Place(kClothBag, {0, 0}), nullptr);
    EXPECT_EQ(log.Count(Level::Debug, "<color="), 0);
    grid->debugSlotLogs = true;
    log.Clear();
    ASSERT_NE(Place(kHealingHerb, {1, 0}), nullptr);
    // The herb's one cell, then the grid row by row: covered and taken, covered, not covered.
    EXPECT_EQ(log.Count(Level::Debug, "<color=green>1</color> "), 1);
    // The first row as x runs from 0 to 4: (0, 0) is covered and free, (1, 0) holds the herb, and
    // the other three have no bag.
    EXPECT_TRUE(log.Contains(Level::Debug,
                             "<color=blue>1</color> <color=red>1</color> <color=green>0</color> "
                             "<color=green>0</color> <color=green>0</color> "));
    // The bag covers rows 0 and 1, which leaves rows 2 to 5 of the six with five uncovered cells
    // each, hence four such lines.
    EXPECT_EQ(log.Count(Level::Debug,
                        "<color=green>0</color> <color=green>0</color> <color=green>0</color> "
                        "<color=green>0</color> <color=green>0</color> "),
              4);
}

using SavedItems = Testing::ShippedItems;

TEST_F(SavedItems, BadRecordsAreSkippedAndTheRestPlaced) {
    struct Case {
        SaveItemData record;
        const char* warning;
    };
    // Two different refusals: the record's own cell is checked against the grid, then the whole
    // shape against the slots. Cell (4, 0) is inside, so the last case passes the first check and
    // fails the second, as its other column is x 5.
    const Case cases[] = {
        {{999, 0, {0, 0, 0}}, "no row in the item table"},
        {{kClothBag, 0, {5, 0, 0}}, "outside the 5 by 6 grid"},
        {{kClothBag, 0, {0, -1, 0}}, "outside the 5 by 6 grid"},
        {{kWoodenSword, 0, {4, 4, 0}}, "does not fit"},
        {{kClothBag, 0, {4, 0, 0}}, "does not fit"},  // its right half would lie outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        log.Clear();
        EXPECT_EQ(grid->PlaceSavedItem(c.record), nullptr);
        EXPECT_TRUE(log.Contains(Level::Warning, c.warning));
    }
    // A refused record must not leave its item behind in the scene, nor spoil the grid for the
    // records after it.
    scene.Tick(0.02f);
    EXPECT_TRUE(scene.FindObjectsOfType<Item>().empty());
    EXPECT_NE(Place(kClothBag, {0, 0}), nullptr);
}

TEST_F(SavedItems, AStoredRotationCountsModuloFour) {
    // 5 and -3 both stand for one turn. In C++ -3 % 4 is -3, so a plain remainder would not do for
    // negative values; they must be brought up to 0..3.
    for (int rotation : {5, -3, 1}) {
        SCOPED_TRACE(rotation);
        // Each round uses the same cells, so the previous satchel has to go first or the next
        // would not fit.
        grid->ClearAndDestroyAllItems();
        Item* turned = Place(kSilkSatchel, {1, 2}, rotation);
        ASSERT_NE(turned, nullptr);
        EXPECT_EQ(turned->RotationState_int, 1);
        EXPECT_EQ(Covered(turned, true), (Cells{{1, 2}, {2, 0}, {2, 1}, {2, 2}}));
    }
}

TEST_F(SavedItems, ARowWhoseTemplateDoesNotLoadIsSkipped) {
    const std::filesystem::path folder = TestSupport::UniqueTempPath("tables");
    std::filesystem::create_directories(folder);
    {
        // The inner block closes both streams, so the copy is complete on disk before the table is
        // read. The added row relies on the shipped text ending in a line break.
        std::ifstream shipped(*Platform::Files::AssetPath("Assets/Config/Resources/ItemCfg.txt"));
        std::ofstream out(folder / "ItemCfg.txt");
        out << shipped.rdbuf() << "1999\tAssets/Quillmoor/Res/Prefab/Item/Missing.prefab\t1\t1\n";
    }
    Cfg::H::TableTexts::SetFolder(folder);
    // Unloading the item table after switching folders makes the next lookup read the copy with
    // the extra row.
    Cfg::C::CItem::UnInit();
    EXPECT_EQ(grid->PlaceSavedItem({1999, 0, {0, 0, 0}}), nullptr);
    EXPECT_TRUE(log.Contains(Level::Warning, "no item template at Assets/Quillmoor/Res/Prefab/Item/Missing.prefab"));
    EXPECT_NE(Place(kClothBag, {0, 0}), nullptr);
    // The folder and table are shared beyond this test, so both are put back before the copy is
    // deleted. The checks above use EXPECT, which carries on after a failure, so these lines are
    // still reached.
    Cfg::H::TableTexts::SetFolder({});
    Cfg::C::CItem::UnInit();
    std::filesystem::remove_all(folder);
}

TEST_F(SavedItems, TheStartListLoadsAtTheFightersInit) {
    Testing::Fighter f = Testing::BuildFighter(scene, {});
    // The bag comes first because the tools need its cells. The last sword's cell (3, 3) has no
    // bag under it, so it is skipped, leaving one bag and two tools.
    f.grid->data = {{kClothBag, 0, {0, 0, 0}},
                    {kWoodenSword, 0, {0, 0, 0}},
                    {kHealingHerb, 0, {1, 0, 0}},
                    {kWoodenSword, 0, {3, 3, 0}}};
    f.character->Init();
    EXPECT_EQ(f.inventory->BackPackItems.size(), 1u);
    EXPECT_EQ(f.inventory->ToolItems.size(), 2u);
    EXPECT_EQ(f.inventory->Owner.Get(), f.grid);
    // Loading again starts from an empty grid.
    f.grid->LoadInventory();
    EXPECT_EQ(f.inventory->ToolItems.size(), 2u);
    scene.Tick(0.02f);
    // One bag and two tools: the second load destroyed the first three items instead of adding to
    // them, which would have left six.
    EXPECT_EQ(scene.FindObjectsOfType<Item>().size(), 3u);
}

}  // namespace
}  // namespace Velk::Engine
