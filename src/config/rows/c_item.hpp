#pragma once
// One item: its template address and quality. The table the game reads.
#include "config/rows/path_color_row.hpp"

namespace Cfg::G {

/// Columns after the id, in order: MagicPath, Color, Price.
/// MagicPath is the item template's asset address; Color is the quality the shop matches (7 for
/// the first round's starter items); Price is not read (an item's price in play is in its template).
class CItem final : public PathColorRow {
public:
    int Price() {
        Parse();
        return m_Price;
    }
    void SetPrice(int value) { m_Price = value; }

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    int m_Price = 0;
};

}  // namespace Cfg::G
