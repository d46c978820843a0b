#include "battle/items/fill_effect.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

// The effect takes the renderer's material before the first frame and writes its field into it
// every frame; its setter only stores a clamped value. The material outlives the renderer.
TEST(FillEffect, WritesItsFieldIntoTheRenderersMaterialEveryFrame) {
    Platform::Scene scene;
    Platform::GameObject* o = scene.CreateObject("Bar");
    auto* renderer = o->AddComponent<Platform::SpriteRenderer>();
    auto* effect = o->AddComponent<FillEffect>();
    effect->spriteRenderer = renderer;
    effect->fillAmount = 0.4f;
    EXPECT_EQ(effect->material, nullptr);
    scene.Tick(0.1f);
    ASSERT_EQ(effect->material, renderer->sharedMaterial());
    EXPECT_FLOAT_EQ(renderer->material().FillAmount(), 0.4f);

    effect->SetFillAmount(1.5f);
    EXPECT_EQ(effect->fillAmount, 1);
    effect->SetFillAmount(-2);
    EXPECT_EQ(effect->fillAmount, 0);
    EXPECT_FLOAT_EQ(renderer->material().FillAmount(), 0.4f) << "written at the next frame";
    scene.Tick(0.1f);
    EXPECT_EQ(renderer->material().FillAmount(), 0);

    scene.Destroy(renderer);
    effect->fillAmount = 0.7f;
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_FLOAT_EQ(effect->material->FillAmount(), 0.7f);
}

}  // namespace
}  // namespace Velk::Engine
