// The tile grid: cells grow rightward in x and downward in y from the grid's origin.
#include "platform/grid/tilemap.hpp"

#include <gtest/gtest.h>

namespace {

using Platform::GridLayout;
using Platform::Vec3;
using Platform::Vec3Int;

TEST(Tilemap, WorldPointsFallIntoTheCellBelowAndRightOfTheOrigin) {
    const GridLayout grid{{-2, 3, 0}, 1.0f};
    struct Case {
        Vec3 world;
        Vec3Int cell;
    };
    const Case cases[] = {
        {{-1.5f, 2.5f, 0}, {0, 0, 0}},
        {{-2.0f, 3.0f, 0}, {0, 0, 0}},  // the corner belongs to the cell that starts there
        {{-0.5f, 2.5f, 7}, {1, 0, 0}},  // z does not matter
        {{-1.5f, 1.5f, 0}, {0, 1, 0}},  // one cell down on the screen is y + 1
        {{-1.5f, 2.0f, 0}, {0, 1, 0}},
        {{-2.5f, 3.5f, 0}, {-1, -1, 0}},  // outside, above and left
        {{2.99f, -2.99f, 0}, {4, 5, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.WorldToCell(c.world), c.cell) << c.world.x << ", " << c.world.y;
        // Every point of a cell maps back into it, centre included.
        EXPECT_EQ(grid.WorldToCell(grid.GetCellCenterWorld(c.cell)), c.cell);
    }
}

TEST(Tilemap, CellCornersAndCentresAtAnyCellSize) {
    const GridLayout grid{{1, 1, 0.5f}, 0.5f};
    EXPECT_EQ(grid.CellToWorld({0, 0, 0}), (Vec3{1, 1, 0.5f}));
    EXPECT_EQ(grid.CellToWorld({2, 3, 0}), (Vec3{2, -0.5f, 0.5f}));
    EXPECT_EQ(grid.GetCellCenterWorld({2, 3, 0}), (Vec3{2.25f, -0.75f, 0.5f}));
    EXPECT_EQ(grid.WorldToCell({2.25f, -0.75f, 0}), (Vec3Int{2, 3, 0}));
}

TEST(Tilemap, TheComponentsOriginIsItsObjectsPosition) {
    Platform::Scene scene;
    auto* map = scene.CreateObject("Map")->AddComponent<Platform::Tilemap>();
    map->transform().SetPosition({-8, 4, 0});
    EXPECT_EQ(map->GetCellCenterWorld({0, 0, 0}), (Vec3{-7.5f, 3.5f, 0}));
    EXPECT_EQ(map->WorldToCell({-3.2f, 0.1f, 0}), (Vec3Int{4, 3, 0}));
}

}  // namespace
