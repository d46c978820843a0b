#pragma once
// A question with four answers; the game does not read this table.
#include "config/cfg_row.hpp"

#include <string>

namespace Cfg::G {

/// Columns after the id, in order: Desc, OptionOne, OptionTwo, OptionThree, OptionFour.
/// A getter parses the kept line first; a setter only stores, and a parse still to come
/// overwrites it.
class CKnowledge final : public H::CfgRow {
public:
    const std::string& Desc() {
        Parse();
        return m_Desc;
    }
    void SetDesc(std::string value) { m_Desc = std::move(value); }
    const std::string& OptionOne() {
        Parse();
        return m_OptionOne;
    }
    void SetOptionOne(std::string value) { m_OptionOne = std::move(value); }
    const std::string& OptionTwo() {
        Parse();
        return m_OptionTwo;
    }
    void SetOptionTwo(std::string value) { m_OptionTwo = std::move(value); }
    const std::string& OptionThree() {
        Parse();
        return m_OptionThree;
    }
    void SetOptionThree(std::string value) { m_OptionThree = std::move(value); }
    const std::string& OptionFour() {
        Parse();
        return m_OptionFour;
    }
    void SetOptionFour(std::string value) { m_OptionFour = std::move(value); }

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    std::string m_Desc;
    std::string m_OptionOne;
    std::string m_OptionTwo;
    std::string m_OptionThree;
    std::string m_OptionFour;
};

}  // namespace Cfg::G
