#pragma once
// A recruit pool: weights and debris counts; the game does not read this table.
#include "config/cfg_row.hpp"

#include <string>
#include <vector>

namespace Cfg::G {

/// Columns after the id, in order: Weight, DebrisCount, Sss, Aaa, Sadasd, Tsss.
/// A getter parses the kept line first; a setter only stores, and a parse still to come
/// overwrites it.
class CQERURecruit final : public H::CfgRow {
public:
    const std::vector<std::string>& Weight() {
        Parse();
        return m_Weight;
    }
    void SetWeight(std::vector<std::string> value) { m_Weight = std::move(value); }
    const std::vector<std::string>& DebrisCount() {
        Parse();
        return m_DebrisCount;
    }
    void SetDebrisCount(std::vector<std::string> value) { m_DebrisCount = std::move(value); }
    const std::string& Sss() {
        Parse();
        return m_Sss;
    }
    void SetSss(std::string value) { m_Sss = std::move(value); }
    const std::string& Aaa() {
        Parse();
        return m_Aaa;
    }
    void SetAaa(std::string value) { m_Aaa = std::move(value); }
    const std::string& Sadasd() {
        Parse();
        return m_Sadasd;
    }
    void SetSadasd(std::string value) { m_Sadasd = std::move(value); }
    const std::string& Tsss() {
        Parse();
        return m_Tsss;
    }
    void SetTsss(std::string value) { m_Tsss = std::move(value); }

    void Initialize(int idx, const std::string& line) override;

private:
    H::KvMap InitKvs() override;

    std::vector<std::string> m_Weight;
    std::vector<std::string> m_DebrisCount;
    std::string m_Sss;
    std::string m_Aaa;
    std::string m_Sadasd;
    std::string m_Tsss;
};

}  // namespace Cfg::G
