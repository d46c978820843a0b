// The grid's per-frame work while an item is dragged (the fit test and the tool overlay's view)
// and a full refresh of a grid holding 12 shipped items.
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/items/item_factory.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace Velk::Engine;

// Five bags and seven tools, a talisman and a charm among them with partners on their spots.
const std::vector<SaveItemData> kTwelve = {
    {1002, 0, {0, 0, 0}}, {1002, 0, {2, 0, 0}}, {1002, 0, {0, 2, 0}}, {1002, 0, {2, 2, 0}},
    {1102, 1, {4, 0, 0}}, {1001, 0, {0, 0, 0}}, {1003, 0, {1, 0, 0}}, {1302, 0, {3, 0, 0}},
    {1001, 0, {2, 0, 0}}, {1101, 0, {4, 0, 0}}, {1201, 0, {1, 2, 0}}, {1103, 0, {2, 2, 0}},
};

struct Grid {
    Platform::Log::Capture quiet;
    Platform::Scene scene;
    Inventory* grid = nullptr;
    Item* held = nullptr;

    Grid() {
        grid = scene.CreateObject("Grid")->AddComponent<Inventory>();
        grid->InitializeSlots();
        for (const SaveItemData& record : kTwelve) grid->PlaceSavedItem(record);
        scene.Tick(0.2f);
        // A charm held over the lower bags: two of its star spots over tools.
        held = MakeItem(FindItemTemplate(1201), scene);
        if (!held) return;
        held->ChangeState(ItemState::Drag);
        held->MoveItem(grid->Layout().GetCellCenterWorld({3, 3, 0}));
    }
};

void BM_FitTestOfAHeldItem(benchmark::State& state) {
    Grid g;
    if (!g.held || g.grid->ToolItems.size() + g.grid->BackPackItems.size() != 12) {
        state.SkipWithError("the shipped items did not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(g.grid->TryAddItem(*g.held));
}
BENCHMARK(BM_FitTestOfAHeldItem)->Unit(benchmark::kMicrosecond);

void BM_ToolOverlayViewOfAHeldItem(benchmark::State& state) {
    Grid g;
    if (!g.held) {
        state.SkipWithError("the shipped items did not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(g.grid->TryAddItemTwo(*g.held));
}
BENCHMARK(BM_ToolOverlayViewOfAHeldItem)->Unit(benchmark::kMicrosecond);

void BM_RefreshItemOfTwelveItems(benchmark::State& state) {
    Grid g;
    if (g.grid->ToolItems.size() + g.grid->BackPackItems.size() != 12) {
        state.SkipWithError("the shipped items did not load");
        return;
    }
    for (auto _ : state) g.grid->RefreshItem();
}
BENCHMARK(BM_RefreshItemOfTwelveItems)->Unit(benchmark::kMicrosecond);

}  // namespace
