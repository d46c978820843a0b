#pragma once
// A downloaded fighter record is outside input: it is checked whole before any of it reaches the
// opponent, so a broken or hostile snapshot can never leave the battle start half applied.
#include "battle/fighter/player_save_data.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Velk::Engine {

class Character;
class Inventory;

/// A bag under each of the 5 by 6 cells and a one-cell tool on each: no backpack holds more, so
/// a longer list is not a real snapshot.
inline constexpr std::size_t kMaxSnapshotItems = 60;
/// Characters of a name, once its markup and control characters are gone.
inline constexpr std::size_t kMaxPlayerNameLength = 32;

/// The name as the opponent may show it: tags in angle brackets (and stray brackets) and control
/// characters removed, then cut to kMaxPlayerNameLength characters.
std::string CleanPlayerName(std::string_view name);

/// `record`, ready to apply to the opponent: its rotations 0 to 3, its bags before its tools (the
/// order they were tried in) and its name cleaned. Nothing, with a warning that says why, when
/// its character type is not one of both fighters' types, its list is absent or longer than
/// kMaxSnapshotItems, an id has no row or no template, a cell lies outside `grid`, the items do
/// not fit together on a scratch copy of `grid`'s slots, or health, mana or gold are out of range.
std::optional<PlayerSaveData> CheckOpponentRecord(PlayerSaveData record, bool hasItemList, const Character& player,
                                                  const Character& enemy, const Inventory& grid);

}  // namespace Velk::Engine
