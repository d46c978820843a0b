// One headless battle of two fighters from the battle button to the first death by overtime, at
// 60 frames a second: without items, and with shipped items on both sides placed by the loaders.
#include "battle/character.hpp"
#include "battle/character_handle_blue.hpp"
#include "battle/character_handle_buffer.hpp"
#include "battle/character_handle_inventory.hpp"
#include "battle/character_shield.hpp"
#include "battle/health.hpp"
#include "battle/inventory.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/save_load_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/ui_manager.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace Velk::Engine;

// Three bags and six tools, every cell of the bags taken.
const std::vector<SaveItemData> kShippedItems = {
    {1002, 0, {0, 0, 0}}, {1102, 0, {2, 0, 0}}, {1402, 0, {2, 1, 0}}, {1001, 0, {0, 0, 0}}, {1003, 0, {1, 0, 0}},
    {1201, 0, {1, 1, 0}}, {1101, 0, {4, 0, 0}}, {1301, 0, {2, 0, 0}}, {1501, 1, {3, 0, 0}},
};

Character* BuildFighter(Platform::Scene& scene, const char* name, float x, const std::vector<SaveItemData>& items) {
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
    grid->data = items;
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

    explicit BattleScene(const std::vector<SaveItemData>& items) {
        Character* player = BuildFighter(scene, "Player", -4, items);
        Character* enemy = BuildFighter(scene, "Enemy", 4, {});
        Platform::GameObject* managers = scene.CreateObject("Managers");
        battle = managers->AddComponent<BattleManager>();
        auto* saves = managers->AddComponent<SaveLoadManager>();
        managers->AddComponent<GameManager>()->player = player;
        managers->AddComponent<Velk::Tool::UIManager>();
        managers->AddComponent<Velk::Tool::SoundManager>();
        saves->defaultEnemy_PlayerSaveData.PlayerName = "守关者";
        saves->defaultEnemy_PlayerSaveData.HP = 100;
        saves->defaultEnemy_PlayerSaveData.Mp = 10;
        saves->defaultEnemy_PlayerSaveData.data = items;
        battle->Player_Character = player;
        battle->Enemy_Character = enemy;
        battle->Init();
        battle->ChangeBattleState(BattleState::Store);
    }
};

void RunBattles(benchmark::State& state, const std::vector<SaveItemData>& items) {
    Platform::Log::Capture quiet;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        quiet.Clear();
        auto s = std::make_unique<BattleScene>(items);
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

void BM_BattleToFirstDeath(benchmark::State& state) { RunBattles(state, {}); }
BENCHMARK(BM_BattleToFirstDeath)->Unit(benchmark::kMillisecond);

// The player's start list and the default opponent's record each place the nine items.
void BM_BattleToFirstDeathWithShippedItems(benchmark::State& state) {
    RunBattles(state, kShippedItems);
    Platform::Log::Capture quiet;
    auto s = std::make_unique<BattleScene>(kShippedItems);
    s->battle->BattleInit().Forget();
    for (int i = 0; i < 10; ++i) s->scene.Tick(1.f / 60);
    Inventory* player = s->battle->Player_Inventory.Get();
    Inventory* enemy = s->battle->Ememy_Inventory.Get();
    const auto count = [](const Inventory* g) { return g ? g->BackPackItems.size() + g->ToolItems.size() : 0; };
    state.counters["items/side"] = benchmark::Counter(double(std::min(count(player), count(enemy))));
    if (count(player) != kShippedItems.size() || count(enemy) != kShippedItems.size())
        state.SkipWithError("the shipped items were not all placed");
}
BENCHMARK(BM_BattleToFirstDeathWithShippedItems)->Unit(benchmark::kMillisecond);

}  // namespace
