// One headless battle of two fighters without items, from the battle button to the first death
// by overtime, at 60 frames a second.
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

#include <memory>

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

void BM_BattleToFirstDeath(benchmark::State& state) {
    Platform::Log::Capture quiet;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        quiet.Clear();
        auto s = std::make_unique<BattleScene>();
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
BENCHMARK(BM_BattleToFirstDeath)->Unit(benchmark::kMicrosecond);

}  // namespace
