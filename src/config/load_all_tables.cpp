/*
 * Loads the seven tables in turn and makes each row parse, so that unreadable columns come to
 * light here. LoadTable reports one table's outcome, and LoadAllTables folds the outcomes into one
 * result.
 */
#include "config/load_all_tables.hpp"

#include "config/tables.hpp"
#include "platform/core/log.hpp"

#include <exception>
#include <string_view>

namespace Cfg {
namespace {

template <class Table>
bool LoadTable(std::string_view name) {
    try {
        Table::ConfigMap();
    } catch (const std::exception& e) {
        Platform::Log::Error("table {} did not load: {}", name, e.what());
        return false;
    }
    bool ok = true;
    for (const auto& [id, row] : Table::RawDict()) {
        // The try sits inside the loop so that one bad row does not hide the bad rows after it.
        try {
            row->AfterInitialize();
        } catch (const std::exception& e) {
            Platform::Log::Error("table {} row {} (id {}) does not read: {}", name, row->Idx(), id, e.what());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool LoadAllTables() {
    // Every table, even when one fails, so that one boot shows every broken table.
    bool ok = LoadTable<C::CAllPlayer>("AllPlayerCfg");
    // The call stands left of &&: the other way round, an earlier failure would short-circuit and
    // leave this table unloaded.
    ok = LoadTable<C::CItem>("ItemCfg") && ok;
    if (C::CItem::RawDict().Empty()) {
        // The shop has nothing to offer without items.
        Platform::Log::Error("table ItemCfg has no rows");
        ok = false;
    }
    ok = LoadTable<C::CKnowledge>("KnowledgeCfg") && ok;
    ok = LoadTable<C::CMagic>("MagicCfg") && ok;
    ok = LoadTable<C::CPain>("PainCfg") && ok;
    ok = LoadTable<C::CProp>("PropCfg") && ok;
    ok = LoadTable<C::CQERURecruit>("QERURecruitCfg") && ok;
    return ok;
}

}  // namespace Cfg
