/*
 * Answers layer questions from two fixed tables: a name's position in the list is its layer index,
 * and two such indices pick a row and column of the matrix.
 */
#include "platform/physics/collision_layers.hpp"

#include <array>

namespace Platform::CollisionLayers {

namespace {
constexpr std::array<std::string_view, 3> kNames{"Default", "Item", "NoneColliderItem"};
// Row a, column b; kept symmetric.
constexpr bool kMatrix[3][3] = {
    {true, true, false},
    {true, true, false},
    {false, false, false},
};
}  // namespace

std::span<const std::string_view> Names() { return kNames; }

std::optional<int> Find(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

bool Collide(int a, int b) {
    const int n = static_cast<int>(kNames.size());
    // The matrix has no entry for other indices, so they touch nothing; MaskOf in the physics
    // world asks about 0 to 15.
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    return kMatrix[a][b];
}

}  // namespace Platform::CollisionLayers
