#pragma once
// Sorting layers: the project setting that says which named layer draws above which.
#include <optional>
#include <span>
#include <string_view>

namespace Platform::SortingLayers {

/// Every sorting layer, bottom to top. The world ("Default") draws above the main menu's
/// "BackGroundUI", which stays open under it. "BackGroudUI" is a layer of its own, not a typo of
/// "BackGroundUI": the battle overlay uses it.
std::span<const std::string_view> Names();

/// Position of the layer in Names(), or nothing for an unknown name.
std::optional<int> Find(std::string_view name);

/// Position of the layer in Names(); unknown names draw as "Default".
int Rank(std::string_view name);

}  // namespace Platform::SortingLayers
