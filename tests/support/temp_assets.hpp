#pragma once
// A temporary asset folder for tests: QUILLMOOR_ASSET_DIR points at it while the fixture lives,
// and every loaded template and asset is forgotten before and after each test.
#include "platform/assets/assets.hpp"
#include "platform/core/files.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "support/env_guard.hpp"
#include "support/temp_path.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace AssetsTest {

class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = TestSupport::UniqueTempPath("assets");
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        env_.Set("QUILLMOOR_ASSET_DIR", dir_.c_str());
        Platform::Assets::UnloadAll();
    }
    void TearDown() override {
        Platform::Assets::UnloadAll();
        env_.Restore();
        std::filesystem::remove_all(dir_);
    }

    /// Writes `content` at the file of `address` ("Assets/Tests/X.prefab").
    void Put(const std::string& address, const std::string& content) {
        auto path = Platform::Files::AssetPath(address);
        ASSERT_TRUE(path);
        ASSERT_TRUE(Platform::Files::WriteAll(*path, content));
    }
    void Put(const std::string& address, const char* content) { Put(address, std::string(content)); }
    void Put(const std::string& address, const Platform::Json& content) { Put(address, content.dump(2)); }

    std::filesystem::path dir_;
    TestSupport::EnvGuard env_;
};

/// Addresses ("Assets/...") of every file under Files::AssetDir() whose name ends in `ending`.
inline std::vector<std::string> AddressesEndingIn(std::string_view ending) {
    std::vector<std::string> out;
    const std::filesystem::path root = Platform::Files::AssetDir();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::string relative = entry.path().lexically_relative(root).generic_string();
        if (relative.size() >= ending.size() &&
            relative.compare(relative.size() - ending.size(), ending.size(), ending) == 0)
            out.push_back("Assets/" + relative);
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::string ErrorLines(const Platform::Log::Capture& log) {
    std::string all;
    for (const auto& l : log.Lines())
        if (l.level == Platform::Log::Level::Error) all += "  " + l.text + "\n";
    return all;
}

/// Loads the template at `address`: it loads when `problem` is null; otherwise it fails with an
/// error line that names the address and holds `problem`.
inline void ExpectTemplateVerdict(const std::string& address, const char* problem) {
    Platform::Log::Capture log;
    Platform::GameObject* loaded = Platform::Assets::LoadTemplate(address);
    if (!problem) {
        EXPECT_NE(loaded, nullptr) << ErrorLines(log);
        return;
    }
    EXPECT_EQ(loaded, nullptr);
    bool named = false;
    for (const auto& line : log.Lines())
        named = named || (line.level == Platform::Log::Level::Error && line.text.find(address) != std::string::npos &&
                          line.text.find(problem) != std::string::npos);
    EXPECT_TRUE(named) << ErrorLines(log);
}

/// The content check: every template (*.prefab) and scene file (*.scene.json) under the shipped
/// assets/ loads without an error. A program must link every component type the templates name,
/// so the whole check belongs in a test program that links all layers.
inline void ExpectEveryShippedAssetLoads() {
    TestSupport::EnvGuard env;
    env.Set("QUILLMOOR_ASSET_DIR", nullptr);  // the source tree's assets/
    Platform::Assets::UnloadAll();
    for (const std::string& address : AddressesEndingIn(".prefab")) {
        Platform::Log::Capture log;
        EXPECT_NE(Platform::Assets::LoadTemplate(address), nullptr) << address << "\n" << ErrorLines(log);
        EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0) << address << "\n" << ErrorLines(log);
    }
    const auto scenes = AddressesEndingIn(".scene.json");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Assets/Scenes/Main.scene.json"), scenes.end());
    for (const std::string& address : scenes) {
        Platform::Log::Capture log;
        // An assets-kind scene: built, wired and checked, but nothing of it wakes.
        Platform::Scene scene(Platform::SceneKind::Assets);
        EXPECT_TRUE(Platform::Assets::LoadScene(scene, address)) << address << "\n" << ErrorLines(log);
        EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0) << address << "\n" << ErrorLines(log);
    }
    Platform::Assets::UnloadAll();
}

}  // namespace AssetsTest
