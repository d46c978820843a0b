#pragma once
// Turns fighters into fighter records and records back into fighters.
#include "battle/fighter/character.hpp"
#include "battle/fighter/fighter_record_loader.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/tasks.hpp"
#include "toolkit/super_singleton.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Velk::Engine {

class SaveLoadManager : public Velk::Tool::SuperSingleton<SaveLoadManager>, public FighterRecordLoader {
public:
    static constexpr std::string_view kTypeName = "SaveLoadManager";

    /// The record most recently applied to the opponent.
    PlayerSaveData Enemy_PlayerSaveData;
    /// Applied as a copy whenever no snapshot can be read, so battles never change it.
    PlayerSaveData defaultEnemy_PlayerSaveData;  // scene
    /// Created empty; nothing fills or reads them yet.
    std::vector<GroupPlayerSaveData> EnemyGroupPlayerSaveData_List;
    std::vector<GroupPlayerSaveData> EnemyDefaultPlayerSaveData_List;
    GroupPlayerSaveData Player_GroupPlayerSaveData;
    /// "NOT" when the latest download yielded no snapshot.
    std::string str;

    /// Bags in the grid's order, then tools.
    std::vector<SaveItemData> SaveInventory(const Inventory& inventory) const;
    PlayerSaveData SavePlayerSaveData(const Character& character) const;
    /// Snapshots the player and starts its upload through TapTapLoginManager; returns at once.
    void SaveBattleSaveData();
    /// Downloads a snapshot of the round and applies it, with its name, to the opponent. "NOT", or
    /// a snapshot that fails its checks, gives a copy of the default opponent instead, so the
    /// battle start always goes on. A download overtaken by a newer one applies nothing.
    Platform::Task<> LoadEnemyBattleSaveData();
    void LoadPlayerSaveData(Character& character, const PlayerSaveData& record);
    void LoadPlayerSaveDataNoneName(Character& character, const PlayerSaveData& record) override;
    void LoadInventory(Inventory& inventory, const std::vector<SaveItemData>& records);
    /// Re-creates the player's items from their templates in the same cells and rotations.
    void ReLoadPlayerInventory();

private:
    /// The default opponent written out and read back, so the battle never holds the scene's record.
    PlayerSaveData DefaultEnemyCopy() const;
    void Apply(Character& character, const PlayerSaveData& record, bool withName);

    /// Counts opponent downloads; only the latest one applies its answer.
    int downloads_ = 0;
};

}  // namespace Velk::Engine
