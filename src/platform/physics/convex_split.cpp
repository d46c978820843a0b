/*
 * Turns closed outlines into small convex pieces. ConvexPieces cleans every path, sorts the rings
 * into outlines and holes by nesting depth, and cuts each hole into its outline so that one ring
 * is left. That ring is clipped into triangles, and triangles sharing a side are merged back while
 * they stay convex. The order matters: hole joining and ear clipping both rely on cleaned rings
 * with a known winding, counter-clockwise for outlines and clockwise for holes.
 */
#include "platform/physics/convex_split.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace Platform {

namespace {

// Positive when the path o, a, b turns left, negative when it turns right, zero on a line; the
// size is twice the triangle's area. For (0,0), (1,0), (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float Distance2(Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

bool Near(Vec2 a, Vec2 b) { return Distance2(a, b) < kPieceWeld * kPieceWeld; }

// Straight enough to drop the middle corner: the turn is tiny against the two sides.
bool Straight(Vec2 a, Vec2 b, Vec2 c) {
    // Divided by the product of the two side lengths, the turn is the sine of the angle between
    // them, so the limit does not depend on the outline's size. The added constant covers sides of
    // length zero.
    const float turn = std::abs(Cross(a, b, c));
    return turn <= 1e-6f * std::sqrt(Distance2(a, b) * Distance2(b, c)) + 1e-12f;
}

std::size_t Next(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }
std::size_t Prev(std::size_t i, std::size_t n) { return i == 0 ? n - 1 : i - 1; }

// Proper crossing of segments ab and cd (touching ends do not count).
bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // Each pair tells on which side of one segment's line the other segment's ends lie. A zero
    // counts as no crossing, which Bridge needs because its cut starts and ends on corners of the
    // very rings it is tested against.
    const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Inside or on a side: a corner touching an ear's side (a concave corner on its long side)
// makes the ear cut across the outline.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Holds only for a counter-clockwise triangle; Triangles makes sure of that by testing the
    // corner's turn first.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Joins a clockwise hole into a counter-clockwise outline through a cut from the hole's
// rightmost corner to the nearest outline corner it sees. False when no such cut exists.
bool Bridge(std::vector<Vec2>& outline, const std::vector<Vec2>& hole,
            const std::vector<std::vector<Vec2>>& otherHoles) {
    const std::size_t h = static_cast<std::size_t>(
        std::max_element(hole.begin(), hole.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; }) - hole.begin());
    const Vec2 from = hole[h];
    std::vector<std::size_t> order(outline.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Nearest first, so the first corner that passes the tests below is the one to use.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return Distance2(outline[a], from) < Distance2(outline[b], from); });
    auto clear = [&](Vec2 to, const std::vector<Vec2>& ring) {
        for (std::size_t i = 0; i < ring.size(); ++i)
            if (Cross(from, to, ring[i], ring[Next(i, ring.size())])) return false;
        return true;
    };
    for (std::size_t o : order) {
        const Vec2 to = outline[o];
        if (!clear(to, outline) || !clear(to, hole)) continue;
        if (!std::all_of(otherHoles.begin(), otherHoles.end(), [&](const auto& other) { return clear(to, other); }))
            continue;
        const Vec2 middle{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
        // A cut can cross no side and still run outside the outline or through the hole, since
        // touching ends do not count. Its midpoint must therefore lie in the solid area, inside
        // the outline and outside the hole.
        if (!InsideOutlines({outline, hole}, middle)) continue;
        std::vector<Vec2> joined(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(o) + 1);
        // The hole's first corner is pushed twice and the outline's corner o is repeated after it,
        // so the cut is walked in both directions. Outline A B C D with o = 1 and hole P Q R
        // starting at P gives A B P Q R P B C D.
        for (std::size_t k = 0; k <= hole.size(); ++k) joined.push_back(hole[(h + k) % hole.size()]);
        joined.insert(joined.end(), outline.begin() + static_cast<std::ptrdiff_t>(o), outline.end());
        outline = std::move(joined);
        return true;
    }
    return false;
}

// Ear clipping of a counter-clockwise outline (bridged holes repeat corners, which never block
// an ear). A pass without an ear drops a corner so that bad input always ends.
std::vector<std::vector<Vec2>> Triangles(std::vector<Vec2> ring) {
    std::vector<std::vector<Vec2>> out;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vec2 a = ring[Prev(i, n)], b = ring[i], c = ring[Next(i, n)];
            // Only a left turn can be an ear; a reflex or straight corner would give a triangle
            // outside the ring or without area.
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                const Vec2 p = ring[k];
                if (p == a || p == b || p == c) continue;
                blocked = InsideTriangle(p, a, b, c);
            }
            if (!blocked) ear = i;
        }
        if (ear == n) {
            // No ear: the flattest corner goes without a triangle.
            std::size_t flattest = 0;
            float best = INFINITY;
            for (std::size_t i = 0; i < n; ++i) {
                const float turn = std::abs(Cross(ring[Prev(i, n)], ring[i], ring[Next(i, n)]));
                if (turn < best) best = turn, flattest = i;
            }
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(flattest));
            continue;
        }
        out.push_back({ring[Prev(ear, n)], ring[ear], ring[Next(ear, n)]});
        // Each pass removes one corner, here or in the branch above, so the loop ends. A convex
        // pentagon loses two ears and leaves a last triangle, three in all.
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // After corners were dropped the remainder may be flat or clockwise, and then it gives no
    // piece.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) out.push_back(ring);
    return out;
}

bool Convex(const std::vector<Vec2>& polygon) {
    const std::size_t n = polygon.size();
    // Expects counter-clockwise corners; the small negative limit lets rounding on a nearly
    // straight corner pass.
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(polygon[Prev(i, n)], polygon[i], polygon[Next(i, n)]) < -1e-7f) return false;
    return true;
}

// The union of two pieces across a shared side, or empty when they share none.
std::vector<Vec2> Join(const std::vector<Vec2>& p, const std::vector<Vec2>& q) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[Next(i, p.size())];
        for (std::size_t j = 0; j < q.size(); ++j) {
            // Both pieces run counter-clockwise, so a shared side appears in opposite directions.
            // Corners are compared exactly, which works because the pieces carry unchanged copies
            // of the ring's corners.
            if (!(q[j] == b && q[Next(j, q.size())] == a)) continue;
            std::vector<Vec2> joined;
            // Takes all of p starting at b and ending at a, then q without its two shared corners.
            // A B C and C B D share B to C and give C A B D.
            for (std::size_t k = 0; k < p.size(); ++k) joined.push_back(p[(i + 1 + k) % p.size()]);
            for (std::size_t k = 2; k < q.size(); ++k) joined.push_back(q[(j + k) % q.size()]);
            return joined;
        }
    }
    return {};
}

// Merges neighbouring pieces while the result stays convex and small enough.
void MergePieces(std::vector<std::vector<Vec2>>& pieces) {
    for (bool merged = true; merged;) {
        merged = false;
        // A merge changes the list under both indices, so the loops stop and the search starts
        // again from the first piece.
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                std::vector<Vec2> joined = CleanOutline(Join(pieces[i], pieces[j]));
                if (joined.empty() || joined.size() > static_cast<std::size_t>(kMaxPieceCorners) || !Convex(joined))
                    continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
}

}  // namespace

float SignedArea2(const std::vector<Vec2>& polygon) {
    float sum = 0;
    // The shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, twice
    // its area.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[Next(i, polygon.size())];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<Vec2> CleanOutline(const std::vector<Vec2>& path) {
    std::vector<Vec2> out;
    for (Vec2 p : path) {
        // One infinite or NaN coordinate discards the whole path.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        if (out.empty() || !Near(out.back(), p)) out.push_back(p);
    }
    while (out.size() > 1 && Near(out.back(), out.front())) out.pop_back();
    // Dropping a corner gives its neighbours a new side, which may make them straight too, so
    // passes repeat until one drops nothing.
    for (bool dropped = true; dropped && out.size() >= 3;) {
        dropped = false;
        for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const std::size_t n = out.size();
            if (Straight(out[Prev(i, n)], out[i], out[Next(i, n)])) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
            }
        }
    }
    // The limit is on twice the area, so outlines under 0.000005 square units count as having
    // none.
    if (out.size() < 3 || std::abs(SignedArea2(out)) < 1e-5f) return {};
    return out;
}

bool InsideOutlines(const std::vector<std::vector<Vec2>>& paths, Vec2 point) {
    bool inside = false;
    for (const auto& path : paths)
        for (std::size_t i = 0, n = path.size(); i < n; ++i) {
            const Vec2 a = path[i], b = path[Next(i, n)];
            // Counts the sides crossed by a ray to the right; each one flips the result. Because
            // one comparison decides both ends, a corner at the point's height is not counted
            // twice, and a horizontal side is skipped before the division by b.y - a.y could be by
            // zero.
            if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
    return inside;
}

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<std::vector<Vec2>>& paths) {
    std::vector<std::vector<Vec2>> rings;
    for (const auto& path : paths)
        if (auto ring = CleanOutline(path); !ring.empty()) rings.push_back(std::move(ring));

    // A ring inside an odd number of others is a hole of the smallest outline around it.
    std::vector<int> depth(rings.size(), 0);
    // One corner stands for its whole ring, which holds as long as rings do not cross. An outer
    // ring has depth 0, a hole in it 1, and an island in that hole 2, so the island becomes an
    // outline of its own.
    for (std::size_t i = 0; i < rings.size(); ++i)
        for (std::size_t j = 0; j < rings.size(); ++j)
            if (i != j && InsideOutlines({rings[j]}, rings[i][0])) ++depth[i];
    std::vector<std::vector<std::vector<Vec2>>> holesOf(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (depth[i] % 2 == 0) continue;
        std::size_t owner = rings.size();
        for (std::size_t j = 0; j < rings.size(); ++j)
            if (depth[j] == depth[i] - 1 && InsideOutlines({rings[j]}, rings[i][0]) &&
                (owner == rings.size() || std::abs(SignedArea2(rings[j])) < std::abs(SignedArea2(rings[owner]))))
                owner = j;
        if (owner == rings.size()) continue;
        auto hole = rings[i];
        // With holes clockwise and outlines counter-clockwise, the solid area stays on the left
        // all along the joined ring.
        if (SignedArea2(hole) > 0) std::reverse(hole.begin(), hole.end());
        holesOf[owner].push_back(std::move(hole));
    }

    std::vector<std::vector<Vec2>> pieces;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (depth[i] % 2 != 0) continue;
        auto outline = rings[i];
        if (SignedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
        auto& holes = holesOf[i];
        // Holes are joined from right to left, so the corners of those further right are already
        // part of the outline and can take the next cut.
        std::sort(holes.begin(), holes.end(), [](const auto& a, const auto& b) {
            auto maxX = [](const auto& r) {
                return std::max_element(r.begin(), r.end(), [](Vec2 p, Vec2 q) { return p.x < q.x; })->x;
            };
            return maxX(a) > maxX(b);
        });
        for (std::size_t k = 0; k < holes.size(); ++k) {
            // Only the holes still waiting need a separate crossing test; the sides of joined ones
            // are tested as part of the outline.
            std::vector<std::vector<Vec2>> rest(holes.begin() + static_cast<std::ptrdiff_t>(k) + 1, holes.end());
            Bridge(outline, holes[k], rest);  // a hole that cannot be joined is filled
        }
        std::vector<std::vector<Vec2>> own = Triangles(std::move(outline));
        MergePieces(own);
        // Single triangles that never merged have not been cleaned yet; slivers and corners within
        // the weld distance are dropped here.
        for (auto& piece : own)
            if (auto clean = CleanOutline(piece);
                clean.size() >= 3 && clean.size() <= static_cast<std::size_t>(kMaxPieceCorners) && Convex(clean))
                pieces.push_back(std::move(clean));
    }
    return pieces;
}

}  // namespace Platform
