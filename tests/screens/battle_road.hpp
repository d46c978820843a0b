#pragma once
// The shipped fighters and managers with the real battle screens, a camera, an event system and
// a scripted pointer: a battle played through the screens as a player sees it.
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/rank_manager.hpp"
#include "platform/assets/assets.hpp"
#include "screens/battle_start_ui.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/event_system.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Velk::Engine::Testing {

/// A run in its first round, in the shop (state Store), nothing ticked yet. The shop screen and
/// the main menu may not be linked into this program: `Registered` tells.
struct BattleRoad {
    static constexpr float kDt = 1.f / 40;

    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    Platform::ScriptedInput pointer;
    Platform::Input input{scene, pointer};  // before the event system wakes
    Platform::Camera* camera = nullptr;
    Velk::Tool::UIManager* ui = nullptr;
    BattleManager* battle = nullptr;
    GameManager* game = nullptr;
    std::vector<BattleState> states;

    BattleRoad() {
        scene.SetAudio(&audio);
        Platform::GameObject* eye = scene.CreateObject("Main Camera");
        eye->transform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Platform::Camera>();
        scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
        ui = scene.CreateObject("Managers")->AddComponent<Velk::Tool::UIManager>();
        scene.CreateObject("RankManager")->AddComponent<RankManager>();
        const Platform::GameObject* shipped =
            Platform::Assets::LoadTemplate("Assets/Quillmoor/Res/Prefab/Battle/Battle.prefab");
        if (!shipped || !Platform::Assets::Instantiate(*shipped, scene)) {
            ADD_FAILURE() << "the shipped battle did not load";
            return;
        }
        battle = scene.FindObjectOfType<BattleManager>();
        game = scene.FindObjectOfType<GameManager>();
        // The game's start would open the login screen; the run below starts from the shop.
        game->SetEnabled(false);
        battle->Init();
        game->ResetGame();
        game->StartNewRound();
        battle->ChangeBattleState(BattleState::Store);
        battle->OnBattleStateChanged.Add([this](BattleState s) { states.push_back(s); });
    }

    template <typename T>
    static bool Registered() {
        const auto& types = Velk::Tool::UIManager::RegisteredScreens();
        return std::any_of(types.begin(), types.end(),
                           [](const auto& t) { return t.key == Velk::Tool::ScreenKeyOf<T>(); });
    }

    /// The battle button: the opponent's snapshot answers on a later frame, then the banner opens.
    void StartBattle() {
        battle->BattleInit().Forget();
        const int frames = TickUntil([this] {
            for (const auto& [path, screen] : ui->uiDictionary())
                if (auto* banner = dynamic_cast<BattleStartUI*>(screen.get())) return banner->IsOpen;
            return false;
        });
        EXPECT_GE(frames, 0) << "the banner never opened";
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    /// Ticks until `done`, at most `limit` frames; the frames it took, or -1. The local cloud
    /// store answers from its worker thread, so frames that wait have a short real pause.
    template <typename F>
    int TickUntil(F done, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            scene.Tick(kDt);
            if (done()) return i;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return -1;
    }
    /// A mouse press at a world position; the handlers run in the input stage of the next frame.
    void PressAt(Platform::Vec3 world) {
        const Platform::Vec2 at = camera->WorldToScreenPoint(world);
        pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = 0});
        pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = 1});
        pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = 0});
        Tick(1);
    }
    /// The press lands in this frame: the button's handlers have run when it returns.
    void Press(const Platform::GameObject& object) {
        PressAt(object.transform().Position());
        Tick(1);
    }
    void KillingHit(Character* fighter) { fighter->Player_Health->Damage(1e9f, DamageType::Buffer); }
    float TimeScale() const { return scene.clock().TimeScale(); }
};

}  // namespace Velk::Engine::Testing
