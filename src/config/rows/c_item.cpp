#include "config/rows/c_item.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CItem::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    m_MagicPath = H::CParse::ReadString(cells.At(1));
    m_Color = H::CParse::ReadInteger(cells.At(2));
    m_Price = H::CParse::ReadInteger(cells.At(3));
}

H::KvMap CItem::InitKvs() {
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("magic_path", m_MagicPath);
    kvs.Set("color", m_Color);
    kvs.Set("price", m_Price);
    return kvs;
}

}  // namespace Cfg::G
