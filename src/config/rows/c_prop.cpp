/*
 * Reads a text and an integer from columns 1 and 2, and lists both with the id under fixed keys.
 */
#include "config/rows/c_prop.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CProp::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    m_MagicPath = H::CParse::ReadString(cells.At(1));
    m_Color = H::CParse::ReadInteger(cells.At(2));
}

H::KvMap CProp::InitKvs() {
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("magic_path", m_MagicPath);
    kvs.Set("color", m_Color);
    return kvs;
}

}  // namespace Cfg::G
