#pragma once
// A spell effect template; the game does not read this table.
#include "config/cfg_row.hpp"

#include <string>

namespace Cfg::G {

/// Columns after the id, in order: MagicPath.
/// A getter parses the kept line first; a setter only stores, and a parse still to come
/// overwrites it.
class CMagic final : public H::CfgRow {
public:
    const std::string& MagicPath() {
        Parse();
        return m_MagicPath;
    }
    void SetMagicPath(std::string value) { m_MagicPath = std::move(value); }

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    std::string m_MagicPath;
};

}  // namespace Cfg::G
