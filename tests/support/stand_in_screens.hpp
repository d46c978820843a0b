#pragma once
// Stand-ins for the screens the battle road opens, for programs that do not link the screens
// layer: each counts its openings, opens from a template of its own and is registered in place of
// the screen type the game layer asks for.
#include "game/screens.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/files.hpp"
#include "support/battle_scene.hpp"
#include "support/env_guard.hpp"
#include "toolkit/ui_base.hpp"
#include "toolkit/ui_manager.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace Velk::Engine::Testing {

/// Openings per stand-in, by the name of the screen it stands in for.
inline std::map<std::string, int>& StandInOpens() {
    static std::map<std::string, int> opens;
    return opens;
}

/// Told "open <name>" and "close <name>" as stand-ins open and close, when set.
inline std::function<void(const std::string&)>& ScreenEvents() {
    static std::function<void(const std::string&)> events;
    return events;
}

/// Opens from "Assets/StandInScreens/<name>.prefab" and counts its openings.
class StandInScreen : public Velk::Tool::UIBase {
public:
    static constexpr const char* kFolder = "Assets/StandInScreens/";

    explicit StandInScreen(std::string name) : name_(std::move(name)) { PrefabsPath = kFolder + name_ + ".prefab"; }
    void Open() override {
        UIBase::Open();
        ++StandInOpens()[name_];
        if (ScreenEvents()) ScreenEvents()("open " + name_);
    }
    void Close() override {
        UIBase::Close();
        if (ScreenEvents()) ScreenEvents()("close " + name_);
    }

private:
    std::string name_;
};

template <typename Screen>
bool RegisterStandIn(const char* name) {
    return Velk::Tool::UIManager::RegisterScreenAs<Screen>(
        name, [name] { return std::unique_ptr<Velk::Tool::UIBase>(new StandInScreen(name)); });
}

/// The screens the battle road opens by type; the screens layer has the real ones.
inline const bool kStandInScreensRegistered =
    RegisterStandIn<LoginUI>("LoginUI") && RegisterStandIn<MainUI>("MainUI") && RegisterStandIn<StoreUI>("StoreUI") &&
    RegisterStandIn<BattleUI>("BattleUI") && RegisterStandIn<BattleStartUI>("BattleStartUI") &&
    RegisterStandIn<BattleEndUI>("BattleEndUI") && RegisterStandIn<GameEndUI>("GameEndUI");

/// An asset folder with a template for each stand-in screen: a root with a canvas, and links to
/// the shipped tables, item templates and item pictures. It is the asset folder while this lives; loaded
/// templates are forgotten on the way in and out, and the openings counted afresh.
class StandInScreenAssets {
public:
    StandInScreenAssets() {
        StandInOpens().clear();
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
            std::filesystem::create_directories(dir / "StandInScreens");
            for (const char* name :
                 {"LoginUI", "MainUI", "StoreUI", "BattleUI", "BattleStartUI", "BattleEndUI", "GameEndUI"})
                Platform::Files::WriteAll(
                    dir / "StandInScreens" / (std::string(name) + ".prefab"),
                    std::string(R"({"name": ")") + name + R"(", "components": [)" + kCanvas + "]}");
            const std::filesystem::path shipped = QUILLMOOR_ASSET_DIR;
            std::filesystem::create_directories(dir / "Config");
            std::filesystem::create_directories(dir / "Quillmoor/Res/Prefab");
            std::filesystem::create_symlink(shipped / "Config/Resources", dir / "Config/Resources");
            std::filesystem::create_symlink(shipped / "Quillmoor/Res/Prefab/Item", dir / "Quillmoor/Res/Prefab/Item");
            std::filesystem::create_directories(dir / "Quillmoor/Res/Sprite");
            std::filesystem::create_symlink(shipped / "Quillmoor/Res/Sprite/Item", dir / "Quillmoor/Res/Sprite/Item");
            return dir.string();
        }()};
        return folder.path;
    }
    static constexpr const char* kCanvas = R"({"type": "Canvas"})";

private:
    TestSupport::EnvGuard env_;
};

/// The battle road's scene over the stand-in screens.
struct BattleScene : BattleSceneOf<StandInScreenAssets> {
    BattleScene() { ScreenEvents() = nullptr; }
    ~BattleScene() { ScreenEvents() = nullptr; }

    /// Openings of the stand-in for `screen` ("StoreUI", ...) since the scene was made.
    static int Opens(const char* screen) {
        auto it = StandInOpens().find(screen);
        return it == StandInOpens().end() ? 0 : it->second;
    }
};

}  // namespace Velk::Engine::Testing
