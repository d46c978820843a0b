#pragma once
// The columns that several tables begin with: a template address and a colour.
#include "config/cfg_row.hpp"

#include <string>

namespace Cfg::G {

/// Columns 1 and 2: MagicPath, Color. A getter parses the kept line first; a setter only
/// stores, and a parse still to come overwrites it.
class PathColorRow : public H::CfgRow {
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

protected:
    /// Reads columns 1 and 2 from a line split once by the caller.
    void ReadPathColor(const Cells& cells);
    H::KvMap InitKvs() override;

    std::string m_MagicPath;
    int m_Color = 0;
};

}  // namespace Cfg::G
