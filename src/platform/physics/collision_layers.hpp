#pragma once
// Collision layers: the project setting that names the layers an object's `layer` index picks and
// says which pairs collide.
#include <optional>
#include <span>
#include <string_view>

namespace Platform::CollisionLayers {

/// Every layer, by index: "Default" 0, "Item" 1, "NoneColliderItem" 2.
std::span<const std::string_view> Names();

/// Index of the named layer, or nothing for an unknown name.
std::optional<int> Find(std::string_view name);

/// Whether colliders on layers `a` and `b` touch. Loose items ("Item") land on the floor
/// ("Default") and on each other; held, shelved and placed items ("NoneColliderItem") touch nothing.
bool Collide(int a, int b);

}  // namespace Platform::CollisionLayers
