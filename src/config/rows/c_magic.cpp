/*
 * Reads the row's single text column and lists it with the id; column 0 is left alone here.
 */
#include "config/rows/c_magic.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CMagic::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    m_MagicPath = H::CParse::ReadString(cells.At(1));
}

H::KvMap CMagic::InitKvs() {
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("magic_path", m_MagicPath);
    return kvs;
}

}  // namespace Cfg::G
