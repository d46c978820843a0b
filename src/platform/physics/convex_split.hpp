#pragma once
// Outlines to the convex pieces Box2D takes. A polygon collider's paths may be concave, hold
// holes, repeat points or be too short; Box2D asserts on all of those, so every path goes through
// here first and only pieces it accepts come out.
#include "platform/core/math.hpp"

#include <vector>

namespace Platform {

/// Pieces of at most this many corners (Box2D's polygon limit).
inline constexpr int kMaxPieceCorners = 8;
/// Corners closer than this are one corner (above Box2D's own weld distance).
inline constexpr float kPieceWeld = 0.005f;

/// A closed outline without repeated neighbours (kPieceWeld), without corners on a straight line
/// between their neighbours, and without a closing copy of its first point. Empty when fewer
/// than three corners or no area are left.
std::vector<Vec2> CleanOutline(const std::vector<Vec2>& path);

/// Twice the signed area: positive for counter-clockwise corners.
float SignedArea2(const std::vector<Vec2>& polygon);

/// Even-odd rule over every path: a point inside a hole is outside.
bool InsideOutlines(const std::vector<std::vector<Vec2>>& paths, Vec2 point);

/// Convex counter-clockwise pieces covering the area the paths enclose (even-odd: a path inside
/// another is a hole), each with 3 to kMaxPieceCorners corners and an area Box2D accepts. Paths
/// that cross themselves give what the ear clipping makes of them, never an invalid piece.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<std::vector<Vec2>>& paths);

}  // namespace Platform
