// One headless battle from the battle button to the first death, at 60 frames a second: two
// fighters without items (decided by overtime), and two backpacks of twelve shipped items each
// that fight with their weapons and skills.
#include "battle/character.hpp"
#include "battle/character_handle_blue.hpp"
#include "battle/character_handle_buffer.hpp"
#include "battle/character_handle_inventory.hpp"
#include "battle/character_shield.hpp"
#include "battle/health.hpp"
#include "battle/inventory.hpp"
#include "battle/player_save_data.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/save_load_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/ui_manager.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Velk::Engine;

Character* BuildFighter(Platform::Scene& scene, const char* name, float x) {
    scene.BeginBatch();
    Platform::GameObject* object = scene.CreateObject(name);
    object->transform().SetPosition({x, 0, 0});
    auto* character = object->AddComponent<Character>();
    auto* health = object->AddComponent<Health>();
    auto* grid = object->AddComponent<CharacterHandleInventory>();
    auto* mana = object->AddComponent<CharacterHandleBlue>();
    object->AddComponent<CharacterHandleBuffer>();
    auto* shield = object->AddComponent<CharacterShield>();
    health->HP_float = health->MaxHP_float = 100;
    mana->MaxMP_float = 10;
    grid->_Inventory = scene.CreateObject("Grid", object)->AddComponent<Inventory>();
    Platform::GameObject* model = scene.CreateObject("Model", object);
    CharacterTypeData type;
    type.ModelSprite = scene.CreateObject("Type0", model);
    type._PlayerSaveData.HP = 100;
    type._PlayerSaveData.Mp = 10;
    character->CharacterTypeData_List.push_back(type);
    character->CharacterName = name;
    character->Model_Object = model;
    character->_CharacterHandleBlue = mana;
    character->_CharacterShield = shield;
    scene.EndBatch();
    return character;
}

struct BattleScene {
    Platform::Scene scene;
    BattleManager* battle = nullptr;

    BattleScene() {
        Character* player = BuildFighter(scene, "Player", -4);
        Character* enemy = BuildFighter(scene, "Enemy", 4);
        Platform::GameObject* managers = scene.CreateObject("Managers");
        battle = managers->AddComponent<BattleManager>();
        auto* saves = managers->AddComponent<SaveLoadManager>();
        managers->AddComponent<GameManager>()->player = player;
        managers->AddComponent<Velk::Tool::UIManager>();
        managers->AddComponent<Velk::Tool::SoundManager>();
        saves->defaultEnemy_PlayerSaveData.PlayerName = "守关者";
        saves->defaultEnemy_PlayerSaveData.HP = 100;
        saves->defaultEnemy_PlayerSaveData.Mp = 10;
        battle->Player_Character = player;
        battle->Enemy_Character = enemy;
        battle->Init();
        battle->ChangeBattleState(BattleState::Store);
    }
};

// Battles from the battle button to the first death; `arm` readies each new scene, untimed.
template <typename Arm>
void RunToFirstDeath(benchmark::State& state, Arm arm) {
    Platform::Log::Capture quiet;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        quiet.Clear();
        auto s = std::make_unique<BattleScene>();
        arm(*s);
        state.ResumeTiming();

        s->battle->BattleInit().Forget();
        while (s->battle->currentBattleState != BattleState::Won &&
               s->battle->currentBattleState != BattleState::Lost) {
            s->scene.Tick(1.f / 60);
            ++frames;
        }

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["frames/battle"] = benchmark::Counter(double(frames) / double(state.iterations()));
}

void BM_BattleToFirstDeath(benchmark::State& state) {
    RunToFirstDeath(state, [](BattleScene&) {});
}
BENCHMARK(BM_BattleToFirstDeath)->Unit(benchmark::kMicrosecond);

// Three bags and nine tools: weapons, a star charm, a herb, a book and a shield.
std::vector<SaveItemData> TwelveItems() {
    return {
        {1403, 0, {0, 0, 0}}, {1203, 0, {3, 0, 0}}, {1002, 0, {0, 3, 0}}, {1101, 0, {0, 0, 0}},
        {1201, 0, {1, 1, 0}}, {1202, 0, {2, 0, 0}}, {1104, 0, {1, 0, 0}}, {1003, 0, {1, 2, 0}},
        {1301, 0, {3, 0, 0}}, {1001, 0, {4, 0, 0}}, {1501, 0, {3, 2, 0}}, {1103, 0, {0, 3, 0}},
    };
}

// The player's items are placed before the clock starts, as the round before the battle would;
// the opponent's are made by the battle start, inside the timed battle.
void BM_BattleWithItemsToFirstDeath(benchmark::State& state) {
    std::uint32_t seed = 1;
    RunToFirstDeath(state, [&seed](BattleScene& s) {
        s.scene.random().Seed(seed++);
        CharacterHandleInventory* grid = s.battle->Player_Character->GetAbility<CharacterHandleInventory>();
        grid->data = TwelveItems();
        grid->LoadInventory();
        s.scene.FindObjectOfType<SaveLoadManager>()->defaultEnemy_PlayerSaveData.data = TwelveItems();
    });
}
BENCHMARK(BM_BattleWithItemsToFirstDeath)->Unit(benchmark::kMicrosecond);

// The same backpacks on fighters too strong to die, for exactly 60 s of game time in state Battle:
// the figure a balance sweep of long battles pays per battle.
void BM_BattleWithItemsFor60Seconds(benchmark::State& state) {
    Platform::Log::Capture quiet;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        quiet.Clear();
        auto s = std::make_unique<BattleScene>();
        s->scene.random().Seed(seed++);
        Character* player = s->battle->Player_Character.Get();
        player->Player_Health->MaxHP_float = player->Player_Health->HP_float = 1e7f;
        CharacterHandleInventory* grid = player->GetAbility<CharacterHandleInventory>();
        grid->data = TwelveItems();
        grid->LoadInventory();
        PlayerSaveData& opponent = s->scene.FindObjectOfType<SaveLoadManager>()->defaultEnemy_PlayerSaveData;
        opponent.data = TwelveItems();
        opponent.HP = 1e7f;
        state.ResumeTiming();

        s->battle->BattleInit().Forget();
        for (int inBattle = 0; inBattle < 60 * 60;) {
            s->scene.Tick(1.f / 60);
            if (s->battle->currentBattleState == BattleState::Battle) ++inBattle;
        }

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BattleWithItemsFor60Seconds)->Unit(benchmark::kMicrosecond);

}  // namespace
