/*
 * Fills a row with two string lists and four plain strings, and lists them by key.
 */
#include "config/rows/c_qeru_recruit.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CQERURecruit::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    // The entries of columns 1 and 2 stay strings, so whoever needs numbers from them has to
    // convert them.
    m_Weight = H::CParse::ReadArrString(cells.At(1));
    m_DebrisCount = H::CParse::ReadArrString(cells.At(2));
    m_Sss = H::CParse::ReadString(cells.At(3));
    m_Aaa = H::CParse::ReadString(cells.At(4));
    m_Sadasd = H::CParse::ReadString(cells.At(5));
    m_Tsss = H::CParse::ReadString(cells.At(6));
}

H::KvMap CQERURecruit::InitKvs() {
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("weight", m_Weight);
    kvs.Set("debris_count", m_DebrisCount);
    // Keys and column numbers are matched by hand; a moved column needs its index changed in
    // Initialize.
    kvs.Set("sss", m_Sss);
    kvs.Set("aaa", m_Aaa);
    kvs.Set("sadasd", m_Sadasd);
    kvs.Set("tsss", m_Tsss);
    return kvs;
}

}  // namespace Cfg::G
