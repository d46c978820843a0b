/*
 * Fills a question row from one split line and lists its fields by key.
 */
#include "config/rows/c_knowledge.hpp"

#include "config/c_parse.hpp"

namespace Cfg::G {

void CKnowledge::Initialize(int /*idx*/, const std::string& line) {
    Cells cells(line);
    m_Desc = H::CParse::ReadString(cells.At(1));
    m_OptionOne = H::CParse::ReadString(cells.At(2));
    m_OptionTwo = H::CParse::ReadString(cells.At(3));
    m_OptionThree = H::CParse::ReadString(cells.At(4));
    m_OptionFour = H::CParse::ReadString(cells.At(5));
}

// Takes the fields directly, not through the getters that parse first, so it shows only what a
// parse or setter has stored by then.
H::KvMap CKnowledge::InitKvs() {
    H::KvMap kvs;
    kvs.Set("id", Id());
    kvs.Set("desc", m_Desc);
    kvs.Set("option_one", m_OptionOne);
    kvs.Set("option_two", m_OptionTwo);
    kvs.Set("option_three", m_OptionThree);
    kvs.Set("option_four", m_OptionFour);
    return kvs;
}

}  // namespace Cfg::G
