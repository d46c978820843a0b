#pragma once
// A prop template and its colour; the game does not read this table.
#include "config/rows/path_color_row.hpp"

namespace Cfg::G {

/// Columns after the id, in order: MagicPath, Color.
class CProp final : public PathColorRow {};

}  // namespace Cfg::G
