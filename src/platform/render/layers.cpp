/*
 * Maps sorting layer names to ranks by a linear search of a fixed table.
 */
#include "platform/render/layers.hpp"

#include <array>

namespace Platform::SortingLayers {

namespace {
// The position in this table is the rank, so reordering entries changes what draws above what.
constexpr std::array<std::string_view, 7> kLayers{
    "BackGroundUI", "Default", "BackGroudUI", "storeUI", "Item", "UI", "Login",
};
}  // namespace

std::span<const std::string_view> Names() { return kLayers; }

std::optional<int> Find(std::string_view name) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == name) return int(i);
    return std::nullopt;
}

int Rank(std::string_view name) {
    // Dereferenced unchecked: "Default" must stay in the table.
    static const int kDefault = *Find("Default");
    return Find(name).value_or(kDefault);
}

}  // namespace Platform::SortingLayers
