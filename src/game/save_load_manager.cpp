#include "game/save_load_manager.hpp"

#include "battle/character_handle_blue.hpp"
#include "battle/character_handle_inventory.hpp"
#include "battle/health.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <exception>

namespace Velk::Engine {

PLATFORM_COMPONENT(SaveLoadManager, "SaveLoadManager",
                   Field("defaultEnemy_PlayerSaveData", &SaveLoadManager::defaultEnemy_PlayerSaveData));

namespace {
Inventory* GridOf(const Character& character) {
    CharacterHandleInventory* ability = character.GetAbility<CharacterHandleInventory>();
    return ability ? ability->_Inventory.Get() : nullptr;
}
}  // namespace

std::vector<SaveItemData> SaveLoadManager::SaveInventory(const Inventory& inventory) const {
    std::vector<SaveItemData> records;
    for (const auto* list : {&inventory.BackPackItems, &inventory.ToolItems})
        for (const auto& ref : *list)
            if (const Item* item = ref.Get())
                records.push_back({item->ItemID, item->RotationState_int, item->InventoryPos});
    return records;
}

PlayerSaveData SaveLoadManager::SavePlayerSaveData(const Character& character) const {
    PlayerSaveData record;
    if (const Inventory* grid = GridOf(character)) record.data = SaveInventory(*grid);
    record.Money = character.Money;
    if (const Health* health = character.Player_Health.Get()) record.HP = health->MaxHP_float;
    if (const CharacterHandleBlue* mana = character._CharacterHandleBlue.Get()) record.Mp = mana->MaxMP_float;
    record.Rounds = GameManager::Instance()->currentRound;
    record.PlayerName = character.CharacterName;
    record.CharacterType = character.CharacterType;
    return record;
}

void SaveLoadManager::SaveBattleSaveData() {
    Character* player = BattleManager::Instance()->Player_Character.Get();
    if (!player) {
        Platform::Log::Error("SaveBattleSaveData: no player fighter");
        return;
    }
    const PlayerSaveData record = SavePlayerSaveData(*player);
    if (!UploadSnapshot) return;
    // Nobody waits for the upload: its failure must not stop the battle start.
    try {
        UploadSnapshot(record);
    } catch (...) {
        Platform::Log::Failure("snapshot upload");
    }
}

Platform::Task<> SaveLoadManager::LoadEnemyBattleSaveData() {
    Platform::Ref<SaveLoadManager> self = this;
    const int request = ++downloads_;
    std::optional<PlayerSaveData> downloaded;
    if (DownloadSnapshot) {
        // A coroutine lambda reads its captures from the function object that made it: keep that
        // alive here, in case the hook is replaced or the manager goes while the download waits.
        const auto download = DownloadSnapshot;
        try {
            downloaded = co_await download(GameManager::Instance()->currentRound);
        } catch (...) {
            Platform::Log::Failure("opponent download");
        }
    }
    SaveLoadManager* manager = self.Get();
    if (!manager) co_return;
    if (request != manager->downloads_) {
        // A newer battle start asked since; its answer is the opponent, even when this one is later.
        Platform::Log::Info("an overtaken opponent download was dropped");
        co_return;
    }
    Character* enemy = BattleManager::Instance()->Enemy_Character.Get();
    if (downloaded && enemy &&
        (downloaded->CharacterType < 0 ||
         downloaded->CharacterType >= static_cast<int>(enemy->CharacterTypeData_List.size()))) {
        Platform::Log::Warning("snapshot of character type {} cannot be shown; the default opponent fights",
                               downloaded->CharacterType);
        downloaded.reset();
    }
    manager->str = downloaded ? std::string() : std::string("NOT");
    manager->Enemy_PlayerSaveData = downloaded ? std::move(*downloaded) : manager->defaultEnemy_PlayerSaveData;
    if (enemy) manager->LoadPlayerSaveData(*enemy, manager->Enemy_PlayerSaveData);
}

void SaveLoadManager::Apply(Character& character, const PlayerSaveData& record, bool withName) {
    character.CharacterType = record.CharacterType;
    character.Money = record.Money;
    if (Health* health = character.Player_Health.Get()) {
        health->MaxHP_float = record.HP;
        health->Resurrection();
    }
    if (CharacterHandleBlue* mana = character._CharacterHandleBlue.Get()) mana->MaxMP_float = record.Mp;
    if (withName) character.SetCharacterName(record.PlayerName);
    if (Inventory* grid = GridOf(character)) LoadInventory(*grid, record.data);
}

void SaveLoadManager::LoadPlayerSaveData(Character& character, const PlayerSaveData& record) {
    Apply(character, record, true);
}

void SaveLoadManager::LoadPlayerSaveDataNoneName(Character& character, const PlayerSaveData& record) {
    Apply(character, record, false);
}

void SaveLoadManager::LoadInventory(Inventory& inventory, const std::vector<SaveItemData>& records) {
    inventory.ClearAndDestroyAllItems();
    for (const SaveItemData& record : records) inventory.PlaceSavedItem(record);
}

void SaveLoadManager::ReLoadPlayerInventory() {
    Inventory* grid = BattleManager::Instance()->Player_Inventory.Get();
    if (!grid) return;
    const std::vector<SaveItemData> records = SaveInventory(*grid);
    grid->ClearAndDestroyAllItems();
    LoadInventory(*grid, records);
}

}  // namespace Velk::Engine
