// One headless battle from the battle button to the first death, at 60 frames a second: two
// fighters without items (decided by overtime), and two backpacks of twelve shipped items each
// that fight with their weapons and skills.
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/log.hpp"
#include "support/battle_scene.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Velk::Engine;

// The real screens, from their shipped templates: the program links the screens layer.
using BattleScene = Testing::BattleSceneOf<Testing::ShippedAssets>;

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
