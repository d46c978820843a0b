#pragma once
// A playable character type and its colour; the game does not read this table.
#include "config/rows/path_color_row.hpp"

namespace Cfg::G {

/// Columns after the id, in order: MagicPath, Color.
class CAllPlayer final : public PathColorRow {};

}  // namespace Cfg::G
