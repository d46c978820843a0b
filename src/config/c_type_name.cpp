/*
 * Keeps one process-wide map from row type to table path, which CH consults on each load. Tns,
 * SetTns and UpdateCfgTypePathIns all work on the same storage, without a lock.
 */
#include "config/c_type_name.hpp"

#include "config/rows/c_all_player.hpp"
#include "config/rows/c_item.hpp"
#include "config/rows/c_knowledge.hpp"
#include "config/rows/c_magic.hpp"
#include "config/rows/c_pain.hpp"
#include "config/rows/c_prop.hpp"
#include "config/rows/c_qeru_recruit.hpp"

#include <filesystem>

namespace Cfg::H {
namespace {

std::optional<CTypeName::TypePaths>& Storage() {
    // Filled on first use, so the order of static initialisation does not matter. The initialiser
    // runs once: after SetTns(nothing) the seven paths do not come back by themselves.
    static std::optional<CTypeName::TypePaths> tns = [] {
        CTypeName::TypePaths t;
        t.Set(typeid(G::CAllPlayer), "Assets/Config/Resources/AllPlayerCfg.txt");
        t.Set(typeid(G::CItem), "Assets/Config/Resources/ItemCfg.txt");
        t.Set(typeid(G::CKnowledge), "Assets/Config/Resources/KnowledgeCfg.txt");
        t.Set(typeid(G::CMagic), "Assets/Config/Resources/MagicCfg.txt");
        t.Set(typeid(G::CPain), "Assets/Config/Resources/PainCfg.txt");
        t.Set(typeid(G::CProp), "Assets/Config/Resources/PropCfg.txt");
        t.Set(typeid(G::CQERURecruit), "Assets/Config/Resources/QERURecruitCfg.txt");
        return t;
    }();
    return tns;
}

}  // namespace

// Points into the storage itself, so do not hold it across SetTns, which can destroy the map.
CTypeName::TypePaths* CTypeName::Tns() {
    auto& tns = Storage();
    return tns ? &*tns : nullptr;
}

void CTypeName::SetTns(std::optional<TypePaths> tns) { Storage() = std::move(tns); }

void CTypeName::UpdateCfgTypePathIns(std::type_index type, std::string path) {
    if (TypePaths* tns = Tns()) tns->Set(type, std::move(path));
}

// "Assets/Config/Resources/ItemCfg.txt" gives "ItemCfg".
std::string CTypeName::ResourceName(std::string_view path) { return std::filesystem::path(path).stem().string(); }

}  // namespace Cfg::H
