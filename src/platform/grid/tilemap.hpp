#pragma once
// A tile grid laid over the world: cells grow rightward in x and downward in y, so cell (x, y + 1)
// lies under cell (x, y) on the screen. Cell (0, 0) has its top-left corner at the grid's origin.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

/// A grid cell; z is carried along as the engine's cells carry it.
struct Vec3Int {
    int x = 0, y = 0, z = 0;
    friend bool operator==(const Vec3Int&, const Vec3Int&) = default;
};

/// The grid's geometry, as a value: where cell (0, 0) starts and how wide a cell is.
struct GridLayout {
    Vec3 origin{};
    float cellSize = 1.0f;

    /// The cell that contains a world point (z of the cell is 0).
    Vec3Int WorldToCell(Vec3 world) const;
    /// The cell's top-left corner in world space.
    Vec3 CellToWorld(Vec3Int cell) const;
    /// The cell's centre in world space, at the grid's z.
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
};

/// A tile map component: its object's world position is the origin of cell (0, 0).
class Tilemap : public Component {
public:
    float cellSize = 1.0f;

    GridLayout Layout() const { return {transform().Position(), cellSize}; }
    Vec3Int WorldToCell(Vec3 world) const { return Layout().WorldToCell(world); }
    Vec3 CellToWorld(Vec3Int cell) const { return Layout().CellToWorld(cell); }
    Vec3 GetCellCenterWorld(Vec3Int cell) const { return Layout().GetCellCenterWorld(cell); }
};

}  // namespace Platform
