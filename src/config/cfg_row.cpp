/*
 * Carries a row from raw line to typed columns: PreInitialize reads just the id, and Parse later
 * fills the rest through the row type's Initialize.
 */
#include "config/cfg_row.hpp"

#include "config/c_parse.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Cfg::H {

void CfgRow::PreInitialize(int idx, std::string line) {
    m_Idx = idx;
    // Must come before the move below empties `line`. A line that does not start with a digit gets
    // id 0.
    m_Id = CParse::ReadIntegerAlt(line, 0, static_cast<int>(std::min<std::size_t>(line.size(), 0x7FFFFFFF)));
    m_LineStr = std::move(line);
}

void CfgRow::Parse() {
    if (!m_LineStr) return;
    Initialize(m_Idx, *m_LineStr);
    m_LineStr.reset();
}

const KvMap& CfgRow::Kvs() {
    Parse();
    // Parse has to run first, because InitKvs takes the columns' current values.
    if (!_Kvs) _Kvs = InitKvs();
    return *_Kvs;
}

const KvValue* CfgRow::Get(std::string_view key) { return Kvs().Find(std::string(key)); }

CfgRow::Cells::Cells(std::string_view line) {
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find(CParse::DataDelimiters[0], start);
        if (tab == std::string_view::npos) {
            // The rest after the last tab is a cell even when empty: "7\t" has two cells, "" has
            // one.
            cells_.push_back(line.substr(start));
            return;
        }
        cells_.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::string_view CfgRow::Cells::At(std::size_t i) const {
    if (i >= cells_.size()) {
        throw std::out_of_range(fmt::format("the line has {} cells, cell {} is missing", cells_.size(), i));
    }
    return cells_[i];
}

}  // namespace Cfg::H
