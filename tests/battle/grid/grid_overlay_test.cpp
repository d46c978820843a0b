// The grid overlays: the tile maps at the screen's top corners, the tool overlay's colours from
// the held tool's per-cell view, the overlays shown by drag state and the items' footprints.
#include "battle/grid/grid_overlay_builder.hpp"
#include "battle/grid/single_item_gird.hpp"
#include "battle/grid/single_item_gird_inventory.hpp"
#include "battle/grid/tile_map_debugger.hpp"
#include "platform/grid/tilemap.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/item_input_scene.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using Testing::kClothBag;
using Testing::kHealingHerb;
using Testing::kJadeCharm;
using Testing::kWoodenSword;
using State = SingleItemGirdInventory::ColorState;
// Spelt out: inside a fixture, `Test` is GoogleTest's.
using OverlayBuilder = Velk::Engine::Test;

// Alpha 0 stands for a cell that shows nothing; Shown() relies on this value to skip such cells.
constexpr Platform::Color kClear{0, 0, 0, 0};
constexpr Platform::Color kGreen{0, 1, 0, 1};
constexpr Platform::Color kRed{1, 0, 0, 1};
constexpr Platform::Color kYellow{1, 235.f / 255, 4.f / 255, 1};

// Adds the overlay builder and its templates to the item input scene. Tests then move the mouse
// with items in hand and read the colours and states the builder gives its cells.
class GridOverlay : public Testing::ItemInputScene {
protected:
    // The base SetUp must run first, as the grid handed to the builder below comes from it.
    void SetUp() override {
        ItemInputScene::SetUp();
        Platform::GameObject* slot = scene.CreateObject("SlotTemplate");
        slot->AddComponent<Platform::SpriteRenderer>();
        Platform::GameObject* cell = scene.CreateObject("CellTemplate");
        auto* overlay = cell->AddComponent<SingleItemGirdInventory>();
        // The three renderers are children of the template cell, so each copy of the cell can be
        // coloured without touching the others.
        overlay->Model = scene.CreateObject("Model", cell)->AddComponent<Platform::SpriteRenderer>();
        overlay->star = scene.CreateObject("star", cell)->AddComponent<Platform::SpriteRenderer>();
        overlay->Greystar = scene.CreateObject("Greystar", cell)->AddComponent<Platform::SpriteRenderer>();

        builder = scene.CreateObject("Test")->AddComponent<OverlayBuilder>();
        builder->_inventory = grid;
        builder->SingSlotPrefab = slot;
        builder->SingSlotGirdPrefab = cell;
        builder->BackPackParent = scene.CreateObject("BackPackParent");
        builder->ToolParent = scene.CreateObject("ToolParent");
        // The builder makes its cells in this first step, so its references have to be filled
        // before it.
        Testing::Step(scene, kDt, 1);
    }
    // The matrix is indexed by column first, then row. Nothing checks the range, so x and y must
    // lie inside the grid.
    SingleItemGirdInventory& Cell(int x, int y) { return *builder->singleItemGirdInventoryMatrix[x][y].Get(); }
    /// (state, model colour) of every cell of the tool overlay that is not clear, x outer.
    std::vector<std::tuple<int, int, State>> Shown() {
        std::vector<std::tuple<int, int, State>> out;
        for (int x = 0; x < grid->X; ++x)
            for (int y = 0; y < grid->Y; ++y) {
                SingleItemGirdInventory& c = Cell(x, y);
                // An unused cell is in state Custom with a clear colour. Black and Gray cells are
                // listed whatever custom colour they still carry.
                if (c.currentState == State::Custom && c.currentCustomColor == kClear) continue;
                out.emplace_back(x, y, c.currentState);
            }
        return out;
    }
    OverlayBuilder* builder = nullptr;
};

TEST_F(GridOverlay, BothOverlaysCoverTheGridAndHideUntilTheirKindIsHeld) {
    ASSERT_EQ(builder->toolMatrix.size(), 5u);
    ASSERT_EQ(builder->toolMatrix[0].size(), 6u);
    // Cells are placed by their centres, and rows run downwards: cell (4, 5) lies at x = 4 + 0.5
    // and y = -(5 + 0.5).
    EXPECT_EQ(builder->backPackMatrix[4][5]->transform().Position(), (Platform::Vec3{4.5f, -5.5f, 0.72f}));
    EXPECT_EQ(builder->toolMatrix[4][5]->Parent(), builder->ToolParent.Get());
    EXPECT_FALSE(builder->ToolParent->activeSelf());
    EXPECT_FALSE(builder->BackPackParent->activeSelf());

    Item* bag = Make(kClothBag, {-3, 0, 3});
    // The bag lies outside the grid, so pressing on it is enough to show its overlay; the item
    // does not have to be over a cell. Only the overlay of the held kind appears, and the release
    // hides it.
    Mouse(Screen(-3, 0), true);
    EXPECT_TRUE(builder->BackPackParent->activeSelf());
    EXPECT_FALSE(builder->ToolParent->activeSelf());
    Mouse(Screen(-3, 0), false);
    EXPECT_FALSE(builder->BackPackParent->activeSelf());

    Item* herb = Make(kHealingHerb, {-6, 0, 3});
    Mouse(Screen(-6, 0), true);
    EXPECT_TRUE(builder->ToolParent->activeSelf());
    EXPECT_FALSE(builder->BackPackParent->activeSelf());
    Mouse(Screen(-6, 0), false);
    EXPECT_FALSE(builder->ToolParent->activeSelf());
    (void)bag, (void)herb;
}

// A star spot is Black when a fitting partner lies on it and Gray otherwise, whether or not a bag
// covers it. The charm's own cell has state Custom and shows by colour whether the charm can go
// there.
TEST_F(GridOverlay, AToolOverFreeBagCellsAndStarSpotsShowsItsCodes) {
    Settled(kClothBag, {0, 0});                  // covers (0..1, 0..1)
    Settled(kWoodenSword, {0, 0});               // a weapon on (0, 0) and (0, 1)
    Item* charm = Make(kJadeCharm, {-3, 0, 3});  // star spots around its one cell; wants a weapon
    Mouse(Screen(-3, 0), true);
    Mouse(HoldOverCell(1, 1), true, false, 20);
    EXPECT_EQ(Shown(), (std::vector<std::tuple<int, int, State>>{
                           {0, 1, State::Black},  // the sword: a partner, the star shows
                           {1, 0, State::Gray},   // a bag cell without a tool
                           {1, 1, State::Custom},
                           {1, 2, State::Gray},  // no bag there: still a spot without a partner
                           {2, 1, State::Gray},
                       }));
    EXPECT_EQ(Cell(1, 1).currentCustomColor, kGreen);
    // In the Black state the cell's own colour is clear and only the white star is seen; the Gray
    // state lights Greystar in the same way.
    EXPECT_EQ(Cell(0, 1).Model->color, kClear);
    EXPECT_EQ(Cell(0, 1).star->color, (Platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(Cell(1, 0).Greystar->color, (Platform::Color{1, 1, 1, 1}));
    // Four spots, but one partner: only the sword on (0, 1) counts.
    EXPECT_EQ(charm->StarItem_List.size(), 1u);

    // Over a cell no bag covers, the failing cell is yellow; over the sword, red.
    Mouse(HoldOverCell(3, 3), true, false, 2);
    EXPECT_EQ(Cell(3, 3).currentCustomColor, kYellow);
    EXPECT_EQ(Cell(1, 1).currentCustomColor, kClear);  // the earlier colours are gone
    Mouse(HoldOverCell(0, 0), true, false, 2);
    EXPECT_EQ(Cell(0, 0).currentCustomColor, kRed);
    // The star spots move with the charm. From (0, 0) its neighbour (0, 1) holds the sword's
    // second cell, so the star shows even though the charm itself cannot be placed.
    EXPECT_EQ(Cell(0, 1).currentState, State::Black);
    Mouse(HoldOverCell(0, 0), false);
    EXPECT_FALSE(builder->ToolParent->activeSelf());
}

// Cell (1, 1) would pass alone, and a one-cell charm turns it green. Because the sword's other
// cell (1, 2) has no bag under it, the whole placement fails and the passing cell turns red, while
// the failing one stays yellow.
TEST_F(GridOverlay, AWholeToolThatDoesNotFitColoursItsPassingCellsRed) {
    Settled(kClothBag, {0, 0});
    Item* sword = Make(kWoodenSword, {-3, 0, 3});  // cells (0, 0) and (0, 1) of its own
    Mouse(Screen(-3, 0), true);
    // Its root over (1, 1): the lower cell (1, 2) lies on no bag.
    const Platform::Vec2 at = Screen(1.5f, -2 - 2);
    Mouse(at, true, false, 20);
    EXPECT_EQ(Cell(1, 1).currentCustomColor, kRed);
    EXPECT_EQ(Cell(1, 2).currentCustomColor, kYellow);
    (void)sword;
}

TEST_F(GridOverlay, FootprintsTurnGreenOrRedWhileHeldAndWhiteAfter) {
    Item* bag = Make(kClothBag, {-3, 0, 3});
    SingleItemGirdGroup* footprint = bag->gameObject().GetComponent<SingleItemGirdGroup>();
    ASSERT_NE(footprint, nullptr);
    // One footprint square for each of the bag's 2 by 2 cells.
    EXPECT_EQ(footprint->AllSingleItemGird.size(), 4u);
    // The footprint takes its colour during a step, so one has to pass before the first reading,
    // and again after the release below.
    Testing::Step(scene, kDt, 1);
    EXPECT_EQ(footprint->currentColorState, GridColorState::White);

    Mouse(Screen(-3, 0), true);
    Mouse(Screen(1, -1 - 2), true, false, 20);  // over the grid's first four cells
    EXPECT_EQ(footprint->currentColorState, GridColorState::Green);
    EXPECT_EQ(footprint->AllSingleItemGird[0]->Model->color, (Platform::Color{0, 1, 0, 0.5f}));
    Mouse(Screen(4.5f, -1 - 2), true, false, 20);  // half outside
    EXPECT_EQ(footprint->currentColorState, GridColorState::Red);
    Mouse(Screen(4.5f, -1 - 2), false);
    Testing::Step(scene, kDt, 1);
    EXPECT_EQ(footprint->currentColorState, GridColorState::White);
}

// Runs without the fixture, because it needs its own camera and must set up everything before the
// very first tick.
TEST(GridOverlayLayout, TheTileMapsMoveToTheTopCornersBeforeAnythingElseStarts) {
    Platform::Scene scene;
    Platform::GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Platform::Camera>();
    auto* own = scene.CreateObject("Own")->AddComponent<Platform::Tilemap>();
    own->transform().SetPosition({0, 0, 2});
    auto* enemy = scene.CreateObject("Enemy")->AddComponent<Platform::Tilemap>();
    // Half-size cells make the offset telling: nine of them are 4.5 units, where cells of size 1
    // would give 9.
    enemy->cellSize = 0.5f;

    // A component of the default order that reads the tile map in its first step.
    struct Reader : Platform::Component {
        Platform::Ref<Platform::Tilemap> map;
        Platform::Vec3 seen{};
        void Start() override { seen = map->transform().Position(); }
    };
    // Created before the builder, so order of creation alone would let it read the old position.
    // It sees the moved one only if the builder acts ahead of components of the default order.
    auto* reader = scene.CreateObject("Reader")->AddComponent<Reader>();
    reader->map = own;
    OverlayBuilder* builder = scene.CreateObject("Test")->AddComponent<OverlayBuilder>();
    builder->tilemap = own;
    builder->Enemytilemap = enemy;
    scene.Tick(1.f / 60);

    // About 8.89 world units from the camera to the side edge, against 5 to the top edge. The own
    // map therefore starts at x = -8.89 and the enemy's at 8.89 - 4.5 = 4.39.
    const float halfWidth = 640.f / 72;
    EXPECT_NEAR(own->transform().Position().x, -halfWidth, 1e-4f);
    EXPECT_FLOAT_EQ(own->transform().Position().y, 5);
    EXPECT_EQ(own->transform().Position().z, 2);  // z kept
    EXPECT_EQ(reader->seen, own->transform().Position());
    // Nine of its own cells back from the top-right corner.
    EXPECT_NEAR(enemy->transform().Position().x, halfWidth - 4.5f, 1e-4f);
    EXPECT_FLOAT_EQ(enemy->transform().Position().y, 5);
}

// Exact black and mid grey select the star states; red, like other colours, is kept as a custom
// colour.
TEST(SingleItemGirdInventoryColors, ColoursPickTheirStates) {
    Platform::Scene scene;
    Platform::GameObject* o = scene.CreateObject("Cell");
    auto* cell = o->AddComponent<SingleItemGirdInventory>();
    cell->Model = scene.CreateObject("Model", o)->AddComponent<Platform::SpriteRenderer>();
    cell->star = scene.CreateObject("star", o)->AddComponent<Platform::SpriteRenderer>();
    cell->Greystar = scene.CreateObject("Greystar", o)->AddComponent<Platform::SpriteRenderer>();
    const struct {
        Platform::Color color;
        State state;
    } cases[] = {{{0, 0, 0, 1}, State::Black}, {{0.5f, 0.5f, 0.5f, 1}, State::Gray}, {kRed, State::Custom}};
    for (const auto& c : cases) {
        cell->SetColor(c.color);
        EXPECT_EQ(cell->GetCurrentState(), c.state);
    }
    EXPECT_EQ(cell->GetCurrentCustomColor(), kRed);
    // The empty colour passed along with Black must not replace the red stored by the last row
    // above.
    cell->SetColor(State::Black, {});
    EXPECT_EQ(cell->GetCurrentCustomColor(), kRed);  // only Custom keeps its colour

    // The star turns white within the call itself, before any tick.
    cell->PlayStarAnimation();
    EXPECT_EQ(cell->star->color, (Platform::Color{1, 1, 1, 1}));
    // 70 frames are about 1.17 s, enough for the animation to end with the star clear and at twice
    // its size.
    for (int i = 0; i < 70; ++i) scene.Tick(1.f / 60);
    EXPECT_EQ(cell->star->color, kClear);
    EXPECT_EQ(cell->star->transform().LocalScale(), (Platform::Vec3{2, 2, 2}));
}

TEST_F(GridOverlay, TheDebuggerLogsTheCellUnderALeftClickOnly) {
    auto* map = scene.CreateObject("Map")->AddComponent<Platform::Tilemap>();
    scene.CreateObject("Debugger")->AddComponent<TileMapDebugger>()->tilemap = map;
    // Drops whatever the setup logged, so that only the clicks below are counted.
    log.Clear();
    // The first call presses only the other button and must log nothing. The next two hold the
    // left button, and only the moment it goes down counts, hence a single line.
    Mouse(Screen(2.5f, -1.5f), false, true);
    Mouse(Screen(2.5f, -1.5f), true);
    Mouse(Screen(2.5f, -1.5f), true);
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.text.starts_with("Mouse Position: ")) {
            ++lines;
            // World y is negative below the map's origin while rows count upwards from 0, so (2.5,
            // -1.5) falls in column 2, row 1.
            EXPECT_TRUE(line.text.ends_with("TileMap Position: (2, 1, 0)")) << line.text;
        }
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace Velk::Engine
