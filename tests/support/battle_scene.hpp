#pragma once
// A scene with the two fighters, the managers of the battle road and stand-ins for its screens.
#include "support/fighter_fixture.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/save_load_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "support/env_guard.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/ui_manager.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace Velk::Engine {

namespace Testing {
/// Openings per template address, for the screens below.
inline std::map<std::string, int>& ScreenOpens() {
    static std::map<std::string, int> opens;
    return opens;
}

/// Told "open <template address>" and "close <template address>" as they happen, when set.
inline std::function<void(const std::string&)>& ScreenEvents() {
    static std::function<void(const std::string&)> events;
    return events;
}

class CountedScreen : public Velk::Tool::UIBase {
public:
    void Open() override {
        UIBase::Open();
        ++ScreenOpens()[PrefabsPath];
        if (ScreenEvents()) ScreenEvents()("open " + PrefabsPath);
    }
    void Close() override {
        UIBase::Close();
        if (ScreenEvents()) ScreenEvents()("close " + PrefabsPath);
    }
};
}  // namespace Testing

// The battle road opens these by type; the screens layer has the real ones.
class StoreUI : public Testing::CountedScreen {
public:
    StoreUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/StoreUI.prefab"; }
};
class BattleUI : public Testing::CountedScreen {
public:
    BattleUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/BattleUI.prefab"; }
};
class BattleStartUI : public Testing::CountedScreen {
public:
    BattleStartUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/BattleStartUI.prefab"; }
};
class BattleEndUI : public Testing::CountedScreen {
public:
    BattleEndUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/BattleEndUI.prefab"; }
};
class GameEndUI : public Testing::CountedScreen {
public:
    GameEndUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/GameEndUI.prefab"; }
};
class LoginUI : public Testing::CountedScreen {
public:
    LoginUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/LoginUI.prefab"; }
};
class MainUI : public Testing::CountedScreen {
public:
    MainUI() { PrefabsPath = "Assets/Quillmoor/Res/Prefab/UI/MainUI.prefab"; }
};
REGISTER_SCREEN(LoginUI);
REGISTER_SCREEN(MainUI);
REGISTER_SCREEN(StoreUI);
REGISTER_SCREEN(BattleUI);
REGISTER_SCREEN(BattleStartUI);
REGISTER_SCREEN(BattleEndUI);
REGISTER_SCREEN(GameEndUI);

namespace Testing {

/// An asset folder with a template for each stand-in screen: a root with a canvas, and links to
/// the shipped tables and item templates. It is the asset folder while this lives; loaded
/// templates are forgotten on the way in and out.
class StandInScreenAssets {
public:
    StandInScreenAssets() {
        env_.Set("QUILLMOOR_ASSET_DIR", Folder().c_str());
        Platform::Assets::UnloadAll();
    }
    ~StandInScreenAssets() {
        Platform::Assets::UnloadAll();
        env_.Restore();
    }

    /// Written once per process; the screens' templates never change during a run.
    static const std::string& Folder() {
        // Removed when the process ends.
        struct Made {
            std::string path;
            ~Made() { std::filesystem::remove_all(path); }
        };
        static const Made folder{[] {
            const auto dir = std::filesystem::temp_directory_path() /
                             (std::string("quillmoor-standin-screens-").append(std::to_string(::getpid())));
            std::filesystem::create_directories(dir / "Quillmoor/Res/Prefab/UI");
            for (const char* name :
                 {"LoginUI", "MainUI", "StoreUI", "BattleUI", "BattleStartUI", "BattleEndUI", "GameEndUI"})
                Platform::Files::WriteAll(
                    dir / "Quillmoor/Res/Prefab/UI" / (std::string(name) + ".prefab"),
                    std::string(R"({"name": ")") + name + R"(", "components": [)" + kCanvas + "]}");
            const std::filesystem::path shipped = QUILLMOOR_ASSET_DIR;
            std::filesystem::create_directories(dir / "Config");
            std::filesystem::create_symlink(shipped / "Config/Resources", dir / "Config/Resources");
            std::filesystem::create_symlink(shipped / "Quillmoor/Res/Prefab/Item", dir / "Quillmoor/Res/Prefab/Item");
            return dir.string();
        }()};
        return folder.path;
    }
    static constexpr const char* kCanvas = R"({"type": "Canvas"})";

private:
    TestSupport::EnvGuard env_;
};

/// Fighters initialised through BattleManager::Init, the shop open (state Store), nothing
/// ticked yet. Logs are captured quietly. The cloud is a fake whose saves land when they are
/// answered, so a battle start meets the default opponent unless a test stores a snapshot.
struct BattleScene {
    StandInScreenAssets screenAssets;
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

    BattleScene() {
        ScreenOpens().clear();
        ScreenEvents() = nullptr;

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

    ~BattleScene() { ScreenEvents() = nullptr; }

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
    int Opens(const char* screen) const {
        auto it = ScreenOpens().find(std::string("Assets/Quillmoor/Res/Prefab/UI/") + screen + ".prefab");
        return it == ScreenOpens().end() ? 0 : it->second;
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

}  // namespace Testing
}  // namespace Velk::Engine
