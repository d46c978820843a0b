/*
 * Reads and lists the two columns that several row types share.
 */
#include "config/rows/path_color_row.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void PathColorRow::Initialize(int /*idx*/, const std::string& line) { ReadPathColor(Cells(line)); }

void PathColorRow::ReadPathColor(const Cells& cells) {
    m_MagicPath = H::CParse::ReadString(cells.At(1));
    m_Color = H::CParse::ReadInteger(cells.At(2));
}

H::KvMap PathColorRow::InitKvs() {
    // A derived row can call this first and add its own keys, as CItem does with "price".
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("magic_path", m_MagicPath);
    kvs.Set("color", m_Color);
    return kvs;
}

}  // namespace Cfg::G
