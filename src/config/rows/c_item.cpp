/*
 * Reads an item's price from column 3, after the base's two columns, and adds it to the base's
 * key-value map.
 */
#include "config/rows/c_item.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CItem::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    ReadPathColor(cells);
    m_Price = H::CParse::ReadInteger(cells.At(3));
}

H::KvMap CItem::InitKvs() {
    H::KvMap kvs = PathColorRow::InitKvs();
    kvs.Set("price", m_Price);
    return kvs;
}

}  // namespace Cfg::G
