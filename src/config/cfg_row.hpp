#pragma once
// What the row types share: the id read at load, the kept line, the lazy parse and the
// key-value view. A row type adds its columns, Initialize and InitKvs.
#include "config/i_cfg.hpp"
#include "config/t_base_config_ex.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cfg::H {

class CfgRow : public TBaseConfigEx, public ICfg {
public:
    int Id() const override { return m_Id; }
    void SetId(int id) { m_Id = id; }
    /// The row's 0-based position among the table's data lines.
    int Idx() const { return m_Idx; }
    /// The line kept for parsing; nothing once the row is parsed.
    const std::optional<std::string>& LineStr() const { return m_LineStr; }

    void PreInitialize(int idx, std::string line) override;
    void AfterInitialize() override { Parse(); }
    const KvMap& Kvs() override;
    const KvValue* Get(std::string_view key) override;

protected:
    /// Parses the kept line unless that happened already. A line too short for the row type
    /// throws std::out_of_range after the earlier columns were set, and the line is kept, so
    /// every later read fails the same way.
    void Parse();

    /// The tab-separated cells of a line, as views into it.
    class Cells {
    public:
        explicit Cells(std::string_view line);
        /// Throws std::out_of_range when the line has no cell `i`.
        std::string_view At(std::size_t i) const;

    private:
        std::vector<std::string_view> cells_;
    };

private:
    /// The key-value view from the columns' current values.
    virtual KvMap InitKvs() = 0;

    int m_Id = 0;
    int m_Idx = 0;
    std::optional<std::string> m_LineStr;
    std::optional<KvMap> _Kvs;
};

}  // namespace Cfg::H
