#pragma once
// One item: its template address and quality. The table the game reads.
#include "config/cfg_row.hpp"

#include <string>

namespace Cfg::G {

/// Columns after the id, in order: MagicPath, Color, Price.
/// MagicPath is the item template's asset address; Color is the quality the shop matches (7 for
/// the first round's starter items); Price is not read (an item's price in play is in its template).
/// A getter parses the kept line first; a setter only stores, and a parse still to come
/// overwrites it.
class CItem final : public H::CfgRow {
public:
    const std::string& MagicPath() {
        Parse();
        return m_MagicPath;
    }
    void SetMagicPath(std::string value) { m_MagicPath = std::move(value); }
    int Color() {
        Parse();
        return m_Color;
    }
    void SetColor(int value) { m_Color = value; }
    int Price() {
        Parse();
        return m_Price;
    }
    void SetPrice(int value) { m_Price = value; }

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    std::string m_MagicPath;
    int m_Color = 0;
    int m_Price = 0;
};

}  // namespace Cfg::G
