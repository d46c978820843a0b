// One headless battle of two fighters without items, from the battle button to the first death
// by overtime, at 60 frames a second. The scene is the battle tests' own.
#include "support/battle_scene.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Velk::Engine;

void BM_BattleToFirstDeath(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Testing::BattleScene>();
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
