// A round start with a full shelf: the round's gold and score write, then the shop's opening
// with three rolled offers made from the shipped item templates and tagged from the pool.
// Target: under 2 ms, well inside one frame. The shelf alone is measured too, since the score
// write also waits on the disk.
#include "battle/fighter/character.hpp"
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/super_save_data.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using namespace Velk::Engine;

std::filesystem::path Root() {
    return std::filesystem::temp_directory_path() / ("quillmoor-bench-shop-" + std::to_string(::getpid()));
}

struct ShopScene {
    Platform::Scene scene;
    GameManager* game = nullptr;
    StoreManager* store = nullptr;
    Character* player = nullptr;

    ShopScene() {
        Platform::GameObject* camera = scene.CreateObject("Main Camera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Platform::Camera>();
        player = scene.CreateObject("Player")->AddComponent<Character>();
        Platform::GameObject* managers = scene.CreateObject("Managers");
        auto* battle = managers->AddComponent<BattleManager>();
        battle->Player_Character = player;
        game = managers->AddComponent<GameManager>();
        game->player = player;
        game->SetEnabled(false);
        managers->AddComponent<InputManager>();

        Platform::GameObject* shop = scene.CreateObject("Shop");
        Platform::GameObject* price = Platform::Assets::LoadTemplate("Assets/Quillmoor/Res/Prefab/Store/Price.prefab");
        auto* tags = Velk::Tool::SuperObjectPooler::GetSuperObjectPooler(price, *shop, "", 3);
        scene.BeginBatch();
        store = shop->AddComponent<StoreManager>();
        store->storeNOde = scene.CreateObject("StoreNode", shop);
        store->BuyNode = scene.CreateObject("BuyNode", shop);
        store->SinglePrice_SuperObjectPooler = tags;
        store->centerObject = &scene.CreateObject("SellArea", shop)->transform();
        scene.EndBatch();
        scene.Tick(1.f / 60);
        game->currentRound = 5;
        // Templates load once; the first shelf is not what a round start costs.
        store->OpenStore();
        Clear();
    }

    /// The offers and their leave tweens gone, as between two rounds.
    void Clear() {
        store->CloseStore();
        scene.Tick(1.f / 60);
    }
};

void BM_RoundStartWithAFullShelf(benchmark::State& state) {
    Platform::Log::Capture quiet;
    Velk::Tool::SuperSaveData::UseRoot(Root());
    {
        ShopScene shop;
        for (auto _ : state) {
            shop.game->StartNewRound();
            shop.store->OpenStore();
            state.PauseTiming();
            state.counters["offers"] = double(shop.store->storeItems.size());
            shop.Clear();
            state.ResumeTiming();
        }
    }
    Velk::Tool::SuperSaveData::UseRoot(std::nullopt);
    std::filesystem::remove_all(Root());
}
BENCHMARK(BM_RoundStartWithAFullShelf)->Unit(benchmark::kMillisecond);

void BM_FullRefreshOfTheShelf(benchmark::State& state) {
    Platform::Log::Capture quiet;
    ShopScene shop;
    for (auto _ : state) {
        shop.store->RefreshStoreItems();
        state.PauseTiming();
        state.counters["offers"] = double(shop.store->storeItems.size());
        shop.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullRefreshOfTheShelf)->Unit(benchmark::kMillisecond);

}  // namespace
