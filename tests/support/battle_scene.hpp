#pragma once
// A scene with the two fighters and the managers of the battle road, over the screens the program
// links.
#include "support/fighter_fixture.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/save_load_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "support/save_store_root.hpp"
#include "support/shipped_assets.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/ui_manager.hpp"

#include <memory>
#include <string>

namespace Velk::Engine::Testing {

/// Fighters initialised through BattleManager::Init, the shop open (state Store), nothing
/// ticked yet. Logs are captured quietly. The cloud is a fake whose saves land when they are
/// answered, so a battle start meets the default opponent unless a test stores a snapshot.
/// `ScreenAssets` is the asset folder while the scene lives: the one the screens the program
/// links open from (ShippedAssets for the real screens; stand_in_screens.hpp has the stand-ins').
template <typename ScreenAssets>
struct BattleSceneOf {
    ScreenAssets screenAssets;
    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    Fighter player = BuildFighter(scene, {.name = "Player", .x = -4});
    Fighter enemy = BuildFighter(scene, {.name = "Enemy", .x = 4});
    Platform::GameObject* managers = scene.CreateObject("Managers");
    BattleManager* battle = managers->AddComponent<BattleManager>();
    SaveLoadManager* saves = managers->AddComponent<SaveLoadManager>();
    GameManager* game = managers->AddComponent<GameManager>();
    Velk::Tool::UIManager* ui = managers->AddComponent<Velk::Tool::UIManager>();
    Velk::Tool::SoundManager* sound = managers->AddComponent<Velk::Tool::SoundManager>();
    TapTapLoginManager* platform = managers->AddComponent<TapTapLoginManager>();
    std::shared_ptr<Platform::Cloud::FakeCloudService> cloud = std::make_shared<Platform::Cloud::FakeCloudService>();
    Journal states;

    BattleSceneOf() {
        scene.SetAudio(&audio);
        Platform::GameObject* soundPlayer = scene.CreateObject("SoundPlayer");
        soundPlayer->AddComponent<Platform::AudioSource>();
        soundPlayer->SetActive(false);
        sound->SingSoundPlay_SuperObjectPooler =
            Velk::Tool::SuperObjectPooler::GetSuperObjectPooler(soundPlayer, *managers, "", 2);
        battle->Battle_AudioClip = Clip("Battle", 30);
        battle->Store_AudioClip = Clip("Store", 20);
        // The run's start (login screen, BattleManager::Init) is not part of the battle road.
        game->SetEnabled(false);
        cloud->ApplySavesOnAnswer(true);
        platform->UseCloud(cloud);
        platform->tdsUser = Platform::Cloud::CloudUser{"0123456789abcdef01234567", "Player"};

        battle->Player_Character = player.character;
        battle->Enemy_Character = enemy.character;
        game->player = player.character;
        PlayerSaveData& opponent = saves->defaultEnemy_PlayerSaveData;
        opponent.CharacterType = 1;
        opponent.PlayerName = "守关者";
        opponent.Money = 30;
        opponent.HP = 100;
        opponent.Mp = 10;

        battle->OnBattleStateChanged.Add([this](BattleState s) { states.push_back(Name(s)); });
        battle->Init();
        battle->ChangeBattleState(BattleState::Store);
        states.clear();
    }

    static Velk::Tool::AudioClipRef Clip(const char* name, float seconds) {
        auto clip = std::make_shared<Platform::AudioClip>();
        clip->name = name;
        clip->length = seconds;
        return clip;
    }
    static std::string Name(BattleState s) {
        static const char* names[] = {"MainUI", "Store", "Started", "Battle", "Won", "Lost"};
        return names[static_cast<int>(s)];
    }
    /// Ticks until the state is `state`, at most `limit` frames; the frames it took, or -1.
    int TickUntil(BattleState state, float dt = 0.25f, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            scene.Tick(dt);
            if (battle->currentBattleState == state) return i;
        }
        return -1;
    }
};

}  // namespace Velk::Engine::Testing
