// One headless battle from the battle button to the first death, at 60 frames a second: two
// fighters without items (decided by overtime), and two backpacks of twelve shipped items each
// that fight with their weapons and skills. The program counts its heap allocations, so the
// battles report how many a frame makes.
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/log.hpp"
#include "support/battle_scene.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Every allocation of this program is counted; the battles read the count around their frames.
// Kept out of line: inlined, the compiler would pair a new with free and warn.
namespace {
std::atomic<long> allocations{0};
}  // namespace

#define COUNTING [[gnu::noinline]]

COUNTING void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
COUNTING void* operator new[](std::size_t size) { return operator new(size); }
COUNTING void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
COUNTING void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
COUNTING void operator delete(void* p) noexcept { std::free(p); }
COUNTING void operator delete[](void* p) noexcept { std::free(p); }
COUNTING void operator delete(void* p, std::size_t) noexcept { std::free(p); }
COUNTING void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
COUNTING void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
COUNTING void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
COUNTING void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
COUNTING void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#undef COUNTING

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

// Twenty items: the twelve, then more bags and tools in the cells they leave free. The cases of N
// items take the first N (the first is a bag: one item fights with the overtime alone).
std::vector<SaveItemData> TwentyItems() {
    std::vector<SaveItemData> items = TwelveItems();
    items.insert(items.end(), {
                                  {1002, 0, {3, 3, 0}},
                                  {1102, 0, {2, 5, 0}},
                                  {1104, 0, {3, 3, 0}},
                                  {1104, 0, {4, 3, 0}},
                                  {1, 0, {3, 4, 0}},
                                  {1003, 0, {4, 4, 0}},
                                  {1104, 0, {2, 5, 0}},
                                  {1, 0, {3, 5, 0}},
                              });
    return items;
}

// Fighters too strong to die, for exactly 60 s of game time in state Battle: the figure a balance
// sweep of long battles pays per battle. Counts the heap allocations of the frames in state
// Battle, how many of those frames allocated at all, and the allocations of the steady frames:
// from the fight's second second on (its first frame and the banner's close are behind), those in
// which neither fighter was hit, missed or healed, so that no feedback starts.
void For60Seconds(benchmark::State& state, const std::vector<SaveItemData>& items) {
    Platform::Log::Capture quiet;
    std::uint32_t seed = 1;
    long battleFrames = 0, battleAllocations = 0, allocatingFrames = 0, placed = 0;
    long steadyFrames = 0, steadyAllocations = 0, allocatingSteadyFrames = 0;
    bool hit = false;
    for (auto _ : state) {
        state.PauseTiming();
        quiet.Clear();
        auto s = std::make_unique<BattleScene>();
        s->scene.random().Seed(seed++);
        Character* player = s->battle->Player_Character.Get();
        player->Player_Health->MaxHP_float = player->Player_Health->HP_float = 1e7f;
        CharacterHandleInventory* grid = player->GetAbility<CharacterHandleInventory>();
        grid->data = items;
        grid->LoadInventory();
        placed += long(grid->_Inventory->BackPackItems.size() + grid->_Inventory->ToolItems.size());
        PlayerSaveData& opponent = s->scene.FindObjectOfType<SaveLoadManager>()->defaultEnemy_PlayerSaveData;
        opponent.data = items;
        opponent.HP = 1e7f;
        for (Health* health : {player->Player_Health.Get(), s->battle->Enemy_Character->Player_Health.Get()}) {
            health->Before_Damage.Add([&hit] { hit = true; });
            health->AddHP.Add([&hit](float) { hit = true; });
        }
        state.ResumeTiming();

        s->battle->BattleInit().Forget();
        for (int inBattle = 0; inBattle < 60 * 60;) {
            const long before = allocations.load(std::memory_order_relaxed);
            hit = false;
            s->scene.Tick(1.f / 60);
            if (s->battle->currentBattleState == BattleState::Battle) {
                ++inBattle;
                const long made = allocations.load(std::memory_order_relaxed) - before;
                ++battleFrames;
                battleAllocations += made;
                allocatingFrames += made > 0 ? 1 : 0;
                if (!hit && inBattle > 60) {
                    ++steadyFrames;
                    steadyAllocations += made;
                    allocatingSteadyFrames += made > 0 ? 1 : 0;
                }
            }
        }

        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    const double battles = double(state.iterations());
    state.counters["items/side"] = benchmark::Counter(double(placed) / battles);
    state.counters["allocs/frame"] = benchmark::Counter(double(battleAllocations) / double(battleFrames));
    state.counters["allocating frames/battle"] = benchmark::Counter(double(allocatingFrames) / battles);
    state.counters["steady frames/battle"] = benchmark::Counter(double(steadyFrames) / battles);
    state.counters["allocating steady frames/battle"] = benchmark::Counter(double(allocatingSteadyFrames) / battles);
    state.counters["allocs/steady frame"] =
        benchmark::Counter(steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0);
}

void BM_BattleWithItemsFor60Seconds(benchmark::State& state) { For60Seconds(state, TwelveItems()); }
BENCHMARK(BM_BattleWithItemsFor60Seconds)->Unit(benchmark::kMicrosecond);

void BM_BattleWithNItemsFor60Seconds(benchmark::State& state) {
    std::vector<SaveItemData> items = TwentyItems();
    items.resize(std::size_t(state.range(0)));
    For60Seconds(state, items);
}
BENCHMARK(BM_BattleWithNItemsFor60Seconds)->Arg(1)->Arg(3)->Arg(6)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
