/*
 * Converts between world points and grid cells, subtracting y from the origin because cell y grows
 * downward while world y grows upward.
 */
#include "platform/grid/tilemap.hpp"

#include "platform/assets/component_registry.hpp"

#include <cmath>

namespace Platform {

PLATFORM_COMPONENT(Tilemap, "Tilemap", Field("cellSize", &Tilemap::cellSize));

namespace {
// Flooring before truncating matters left of the origin: offset -0.5 with size 1 gives cell -1,
// where truncation alone would give 0.
int CellIndex(float offset, float cellSize) {
    // A point on a border belongs to the cell that starts there.
    return TruncateToInt(std::floor(offset / cellSize));
}
}  // namespace

Vec3Int GridLayout::WorldToCell(Vec3 world) const {
    // Written as a negated test so that a NaN size is caught too, along with zero and negative
    // ones.
    if (!(cellSize > 0)) return {};
    return {CellIndex(world.x - origin.x, cellSize), CellIndex(origin.y - world.y, cellSize), 0};
}

Vec3 GridLayout::CellToWorld(Vec3Int cell) const {
    return {origin.x + float(cell.x) * cellSize, origin.y - float(cell.y) * cellSize, origin.z};
}

Vec3 GridLayout::GetCellCenterWorld(Vec3Int cell) const {
    return {origin.x + (float(cell.x) + 0.5f) * cellSize, origin.y - (float(cell.y) + 0.5f) * cellSize, origin.z};
}

}  // namespace Platform
