#pragma once
// A prop template and its colour; the game does not read this table.
#include "config/cfg_row.hpp"

#include <string>

namespace Cfg::G {

/// Columns after the id, in order: MagicPath, Color.
/// A getter parses the kept line first; a setter only stores, and a parse still to come
/// overwrites it.
class CProp final : public H::CfgRow {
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

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    std::string m_MagicPath;
    int m_Color = 0;
};

}  // namespace Cfg::G
