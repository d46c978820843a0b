#include "battle/items/fill_effect.hpp"
#include "battle/items/fill_item_ability.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "support/item_fixture.hpp"

#include <map>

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

using ItemFill = Testing::ShippedItems;

// The fill rises over the whole item, row by row from the picture's bottom edge, on every
// occupied cell; the pulse grows the whole picture, name and all. A turned item keeps its rows.
TEST_F(ItemFill, TheFillAndThePulseCoverEveryOccupiedCell) {
    struct Case {
        int id;
        int turns;
        int rows;
    };
    for (const Case c : {Case{Testing::kIronSword, 0, 3}, Case{Testing::kIronSword, 1, 3},
                         Case{Testing::kThunderTalisman, 0, 2}, Case{Testing::kWoodenShield, 3, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.id << " turned " << c.turns);
        Item* item = Make(c.id, {0, 0, 0});
        ASSERT_NE(item, nullptr);
        item->InstantRotateTo(c.turns);
        ASSERT_EQ(static_cast<int>(item->ModelCells.size()), item->SharpCount);
        ASSERT_NE(item->_FillItemAbility.Get(), nullptr);
        FillItemAbility& fill = *item->_FillItemAbility.Get();
        for (float amount : {0.f, 0.25f, 0.5f, 1.f}) {
            fill.SetFillAmount(amount);
            std::map<int, int> perRow;
            for (const auto& [cell, row] : item->ModelCells) {
                ++perRow[row];
                const float expected = std::clamp(amount * float(c.rows) - float(row), 0.f, 1.f);
                EXPECT_FLOAT_EQ(cell->material().FillAmount(), expected) << "row " << row << " at " << amount;
            }
            EXPECT_EQ(static_cast<int>(perRow.size()), c.rows);
        }

        fill.AnimateModel();
        Testing::Step(scene, 1.f / 60, 8);
        for (const auto& [cell, row] : item->ModelCells) EXPECT_GT(cell->transform().LossyScale().x, 1.1f);
        EXPECT_GT(item->NameLabel->transform().LossyScale().y, 1.1f);
        Testing::Step(scene, 1.f / 60, 30);
        for (const auto& [cell, row] : item->ModelCells) EXPECT_FLOAT_EQ(cell->transform().LossyScale().x, 1);
        scene.Destroy(&item->gameObject());
    }
}

}  // namespace
}  // namespace Velk::Engine
