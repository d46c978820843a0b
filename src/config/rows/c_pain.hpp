#pragma once
// A line a fighter says when hurt; the game does not read this table.
#include "config/cfg_row.hpp"

#include <string>

namespace Cfg::G {

/// Columns after the id, in order: Desc.
/// A getter parses the kept line first; a setter only stores, and a parse still to come
/// overwrites it.
class CPain final : public H::CfgRow {
public:
    const std::string& Desc() {
        Parse();
        return m_Desc;
    }
    void SetDesc(std::string value) { m_Desc = std::move(value); }

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    std::string m_Desc;
};

}  // namespace Cfg::G
