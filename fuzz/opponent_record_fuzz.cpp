// libFuzzer target: any bytes as a record downloaded from the cloud (Base64 of a snapshot text,
// as the game receives it, and the text itself), checked against the shipped main scene's
// fighters as the battle start checks it, then applied to the opponent. Properties: a record the
// check passes has its rotations 0 to 3, its bags before its tools, a clean name and values in
// range; checking it again changes nothing; applied, every item of it is placed where it says,
// in its order; and it writes a text that reads back to itself.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/items/item_factory.hpp"
#include "game/battle_manager.hpp"
#include "game/opponent_record_check.hpp"
#include "game/player_save_text.hpp"
#include "game/save_load_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace Velk::Engine;

struct Game {
    Platform::NullAudio audio;
    Platform::Scene scene;
    Character* player = nullptr;
    Character* enemy = nullptr;
    Inventory* grid = nullptr;
    SaveLoadManager* saves = nullptr;

    Game() {
        Platform::Log::Capture quiet;
        scene.SetAudio(&audio);
        if (!Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json")) Fail("the main scene did not load");
        const BattleManager* battle = scene.FindObjectOfType<BattleManager>();
        saves = scene.FindObjectOfType<SaveLoadManager>();
        if (!battle || !saves) Fail("the main scene has no battle or save manager");
        player = battle->Player_Character.Get();
        enemy = battle->Enemy_Character.Get();
        const auto* handle = enemy ? enemy->gameObject().GetComponent<CharacterHandleInventory>() : nullptr;
        grid = handle ? handle->_Inventory.Get() : nullptr;
        if (!player || !enemy || !grid) Fail("the main scene's fighters are not wired");
        // The game's first frame: the fighters find their abilities at their start.
        scene.Tick(1.f / 60);
    }
    [[noreturn]] static void Fail(const char* why) {
        std::fprintf(stderr, "opponent_record_fuzz: %s\n", why);
        std::abort();
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

/// Ends the run with what the game logged, which says why a record was refused or not placed.
[[noreturn]] void Broken(const Platform::Log::Capture& log, const char* what) {
    for (const auto& line : log.Lines()) std::fprintf(stderr, "log: %s\n", line.text.c_str());
    std::fprintf(stderr, "opponent_record_fuzz: %s\n", what);
    std::abort();
}

void Check(Game& g, const PlayerSaveData& record, bool hasItemList) {
    Platform::Log::Capture log;
    const std::optional<PlayerSaveData> checked =
        CheckOpponentRecord(record, hasItemList, *g.player, *g.enemy, *g.grid);
    if (!checked) return;
    const PlayerSaveData& r = *checked;
    if (r.data.size() > kMaxSnapshotItems || r.data.size() != record.data.size()) std::abort();
    if (!std::isfinite(r.HP) || r.HP < 1 || !std::isfinite(r.Mp) || r.Mp < 0 || r.Money < 0) std::abort();
    if (r.PlayerName != CleanPlayerName(r.PlayerName)) std::abort();
    bool tools = false;
    for (const SaveItemData& item : r.data) {
        if (item.RotationState_int < 0 || item.RotationState_int > 3) std::abort();
        const ItemTemplate found = FindItemTemplate(item.ItemID);
        if (!found.Found()) std::abort();
        const bool bag = found.model->_ItemType == ItemType::Backpack;
        if (bag && tools) std::abort();
        tools = tools || !bag;
    }
    const auto again = CheckOpponentRecord(r, true, *g.player, *g.enemy, *g.grid);
    if (!again || !(*again == r)) std::abort();

    // Applied as the battle start applies it: the whole backpack, as listed. The grid is flat, so
    // a cell's z is not kept.
    g.saves->LoadPlayerSaveData(*g.enemy, r);
    std::vector<SaveItemData> flat = r.data;
    for (SaveItemData& item : flat) item.InventoryPos.z = 0;
    if (g.saves->SaveInventory(*g.grid) != flat) Broken(log, "a checked record did not place whole");
    g.grid->ClearAndDestroyAllItems();
    // A frame, as the game would run one: it frees what was destroyed and drops the placements'
    // tweens, which would otherwise pile up over a run.
    g.scene.Tick(1.f / 60);

    const auto back = ReadPlayerSaveText(WritePlayerSaveText(r));
    if (!back || !(*back == r)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Game& game = TheGame();
    Platform::Log::Capture quiet;
    bool hasItemList = false;
    if (const auto record = DecodePlayerSaveData(input, &hasItemList)) Check(game, *record, hasItemList);
    hasItemList = false;
    if (const auto record = ReadPlayerSaveText(input, &hasItemList)) Check(game, *record, hasItemList);
    return 0;
}
