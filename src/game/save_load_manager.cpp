/*
 * Moves fighters to and from plain records, and records to and from the cloud. Saving reads the
 * grid and the fighter's stats into a record, which is encoded and uploaded; loading downloads a
 * text, decodes and checks it, and applies it to the opponent through Apply. Whatever goes wrong
 * on the download path ends at the default opponent. The download is a coroutine, so objects are
 * looked up again after its wait.
 */
#include "game/save_load_manager.hpp"

#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/health.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/opponent_record_check.hpp"
#include "game/player_save_text.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <exception>

namespace Velk::Engine {

PLATFORM_COMPONENT(SaveLoadManager, "SaveLoadManager",
                   Field("defaultEnemy_PlayerSaveData", &SaveLoadManager::defaultEnemy_PlayerSaveData));

namespace {
// Null when the fighter has no inventory ability or the ability has no grid; callers then skip the
// items.
Inventory* GridOf(const Character& character) {
    CharacterHandleInventory* ability = character.GetAbility<CharacterHandleInventory>();
    return ability ? ability->_Inventory.Get() : nullptr;
}
}  // namespace

std::vector<SaveItemData> SaveLoadManager::SaveInventory(const Inventory& inventory) const {
    std::vector<SaveItemData> records;
    // The order of the two lists matters to the result: LoadInventory places records in exactly
    // this sequence, bags before tools. Empty references are left out.
    for (const auto* list : {&inventory.BackPackItems, &inventory.ToolItems})
        for (const auto& ref : *list)
            if (const Item* item = ref.Get())
                records.push_back({item->ItemID, item->RotationState_int, item->InventoryPos});
    return records;
}

// A part the fighter lacks leaves its field at the record's default. HP and Mp take the maximum
// values, not what is left of them at the moment.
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
    const GameManager* game = GameManager::Instance();
    // Nobody waits for the upload: its failure must not stop the battle start.
    try {
        // The record is built and encoded inside the try as well, so a throw from either step is
        // logged and goes no further.
        TapTapLoginManager::Instance()->SaveData(game->Rank, game->currentRound,
                                                 EncodePlayerSaveData(SavePlayerSaveData(*player)));
    } catch (...) {
        Platform::Log::Failure("snapshot upload");
    }
}

PlayerSaveData SaveLoadManager::DefaultEnemyCopy() const {
    if (std::optional<PlayerSaveData> copy = ReadPlayerSaveText(WritePlayerSaveText(defaultEnemy_PlayerSaveData)))
        return std::move(*copy);
    // Only a default opponent with a number the text cannot carry gets here.
    Platform::Log::Warning("the default opponent does not read back from its text; a plain copy fights");
    return defaultEnemy_PlayerSaveData;
}

Platform::Task<> SaveLoadManager::LoadEnemyBattleSaveData() {
    // The manager can be destroyed during the wait, so it is reached afterwards through this
    // reference and not through `this`.
    Platform::Ref<SaveLoadManager> self = this;
    // Each call takes its own number. If call 2 starts while call 1 waits, call 1 finds downloads_
    // at 2 and drops its answer.
    const int request = ++downloads_;
    const GameManager* game = GameManager::Instance();
    // Starting from "no snapshot" means that a download that throws takes the same path as one
    // that finds nothing.
    std::string answer = TapTapLoginManager::kNoSnapshot;
    try {
        answer = co_await TapTapLoginManager::Instance()->GetGameData(game->Rank, 10, game->currentRound);
    } catch (...) {
        Platform::Log::Failure("opponent download");
    }
    SaveLoadManager* manager = self.Get();
    if (!manager) co_return;
    if (request != manager->downloads_) {
        // A newer battle start asked since; its answer is the opponent, even when this one is later.
        Platform::Log::Info("an overtaken opponent download was dropped");
        co_return;
    }
    // Fetched only after the wait, because fighters found before it could have been replaced or
    // destroyed by now.
    BattleManager* battle = BattleManager::Instance();
    Character* enemy = battle->Enemy_Character.Get();
    Character* player = battle->Player_Character.Get();
    Inventory* grid = enemy ? GridOf(*enemy) : nullptr;
    std::optional<PlayerSaveData> record;
    if (answer != TapTapLoginManager::kNoSnapshot) {
        // Another player's text: nothing of it is applied before all of it has been checked.
        bool hasItemList = false;
        record = DecodePlayerSaveData(answer, &hasItemList);
        // The check needs both fighters and the opponent's grid; if one is missing, even a
        // readable record is given up.
        if (record && enemy && player && grid)
            record = CheckOpponentRecord(std::move(*record), hasItemList, *player, *enemy, *grid);
        else record.reset();
        if (!record) Platform::Log::Warning("the downloaded snapshot cannot be used; the default opponent fights");
    }
    // Kept as received, even when the record in it was rejected. It is moved only here, after the
    // decoding that reads it.
    manager->str = std::move(answer);
    // The record is stored even without an opponent to apply it to.
    manager->Enemy_PlayerSaveData = record ? std::move(*record) : manager->DefaultEnemyCopy();
    if (enemy) manager->LoadPlayerSaveData(*enemy, manager->Enemy_PlayerSaveData);
}

void SaveLoadManager::Apply(Character& character, const PlayerSaveData& record, bool withName) {
    character.CharacterType = record.CharacterType;
    character.Money = record.Money;
    if (Health* health = character.Player_Health.Get()) {
        // The maximum is written before Resurrection is called, so that call already finds the
        // record's HP in place.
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
    // The grid is emptied first, so the records replace its content and do not add to it; an empty
    // list leaves an empty grid.
    inventory.ClearAndDestroyAllItems();
    for (const SaveItemData& record : records) inventory.PlaceSavedItem(record);
}

void SaveLoadManager::ReLoadPlayerInventory() {
    Inventory* grid = BattleManager::Instance()->Player_Inventory.Get();
    if (!grid) return;
    // The records must be taken before the clear, which destroys the items they are read from.
    const std::vector<SaveItemData> records = SaveInventory(*grid);
    grid->ClearAndDestroyAllItems();
    LoadInventory(*grid, records);
}

}  // namespace Velk::Engine
