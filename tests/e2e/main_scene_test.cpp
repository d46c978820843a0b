// The shipped main scene names components of every layer, so it loads in a program that links them all.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_animation.hpp"
#include "game/rank_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr float kDt = 1.f / 60;

TEST(MainScene, LoadsACameraAndDrawsItsBackdropUnderTheLoginScreensTitle) {
    Scene scene;
    NullRenderer backend;
    RenderSystem system(scene, backend);
    ASSERT_TRUE(Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
    ASSERT_NE(Camera::Main(scene), nullptr);
    // The title is the login screen's and the main menu's, not the scene's: the shop and the
    // battle never show it.
    EXPECT_EQ(scene.Find("TitleFrame"), nullptr);
    scene.Tick(kDt);
    int fills = 0;
    std::vector<std::string> texts;
    for (const auto& call : backend.Calls()) {
        if (call.kind == NullRenderer::CallKind::Fill) ++fills;
        if (call.kind == NullRenderer::CallKind::Text) texts.push_back(call.text);
    }
    EXPECT_GE(fills, 2);
    EXPECT_EQ(texts, (std::vector<std::string>{"青羽荒原", "Q U I L L M O O R", "登录", "以本机档案登录"}))
        << "the login screen; the clerk's line is hidden with the closed shop";
    // The login screen lies on "Login" above the world: the player's figure is drawn before it.
    const auto& calls = backend.Calls();
    const auto title =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.text == "Q U I L L M O O R"; });
    const auto figure = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        // The robe of the first character type's figure.
        return c.kind == NullRenderer::CallKind::Sprite && std::abs(c.color.r - 0x3A / 255.f) < 1e-3f &&
               std::abs(c.color.g - 0x6E / 255.f) < 1e-3f && std::abs(c.color.b - 0xA5 / 255.f) < 1e-3f;
    });
    ASSERT_NE(title, calls.end());
    ASSERT_NE(figure, calls.end()) << "the player's figure";
    EXPECT_LT(figure - calls.begin(), title - calls.begin());
    EXPECT_NE(scene.FindObjectOfType<Velk::Engine::RankManager>(), nullptr);
    Assets::UnloadAll();
}

// The opponent can be of any type the player can pick: the same types, records and acts.
TEST(MainScene, BothFightersHaveTheSameCharacterTypesEachWithAnAnimatedModel) {
    Scene scene;
    ASSERT_TRUE(Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
    const auto* player = scene.Find("Battle/Player")->GetComponent<Velk::Engine::Character>();
    const auto* enemy = scene.Find("Battle/Enemy")->GetComponent<Velk::Engine::Character>();
    ASSERT_TRUE(player && enemy);
    ASSERT_GE(player->CharacterTypeData_List.size(), 2u);
    ASSERT_EQ(player->CharacterTypeData_List.size(), enemy->CharacterTypeData_List.size());
    for (std::size_t i = 0; i < player->CharacterTypeData_List.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& mine = player->CharacterTypeData_List[i];
        const auto& theirs = enemy->CharacterTypeData_List[i];
        EXPECT_EQ(mine.TypeName, theirs.TypeName);
        EXPECT_EQ(mine._PlayerSaveData, theirs._PlayerSaveData);
        EXPECT_EQ(mine._PlayerSaveData.CharacterType, static_cast<int>(i));
        for (const GameObject* model : {mine.ModelSprite.Get(), theirs.ModelSprite.Get()}) {
            ASSERT_NE(model, nullptr);
            ASSERT_NE(model->GetComponent<Velk::Engine::HumanoidAnimation>(), nullptr);
            const auto* animator = model->GetComponent<Animator>();
            ASSERT_NE(animator, nullptr);
            std::vector<std::string> states;
            for (const auto& s : animator->states) states.push_back(s.name);
            for (const char* act : {"idle", "attack-swing", "hurt", "die"})
                EXPECT_NE(std::find(states.begin(), states.end(), act), states.end()) << act;
        }
    }
    Assets::UnloadAll();
}

}  // namespace
}  // namespace Platform
