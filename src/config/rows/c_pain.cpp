/*
 * Reads the row's one text from column 1 and lists it under "desc" beside the id.
 */
#include "config/rows/c_pain.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CPain::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    m_Desc = H::CParse::ReadString(cells.At(1));
}

H::KvMap CPain::InitKvs() {
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("desc", m_Desc);
    return kvs;
}

}  // namespace Cfg::G
