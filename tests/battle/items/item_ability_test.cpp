/*
 * Builds an item with a child model and a separate stray object by hand, calls OnValidate on four
 * abilities and checks which owner each ends up with. The calls run inside one scene batch, and
 * the log is captured until after that batch ends.
 */
#include "battle/items/fill_item_ability.hpp"
#include "battle/items/item.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

// The authoring step finds the item on the ability's object or above it, and warns without one;
// the fill keeps the model's scale and the skills learn their owner and keyword flags.
TEST(ItemAbilityAuthoring, TheValidationStepFindsTheItemAboveAndWarnsWithoutOne) {
    Platform::Log::Capture log;
    Platform::Scene scene;
    scene.BeginBatch();  // authoring: nothing wakes
    Platform::GameObject* root = scene.CreateObject("Sword");
    Item* item = root->AddComponent<Item>();
    item->Sharp_List = {1};
    item->Sharp_Array = {{1}};
    item->SharpCount = 1;
    Platform::GameObject* model = scene.CreateObject("Model", root);
    auto* renderer = model->AddComponent<Platform::SpriteRenderer>();
    // Unequal sides, so a scale left at one or with its sides swapped would show in initialScale.
    model->transform().SetLocalScale({0.5f, 2, 1});
    item->ModelRenderer = renderer;
    auto* fill = model->AddComponent<FillItemAbility>();
    auto* weapon = root->AddComponent<WeaponItemAbility>();
    auto* skills = root->AddComponent<SkillItemAbility>();
    Skill shield;
    shield._SkillEffect = Skill::SkillEffect::获得护盾;
    shield.value1 = 3;
    skills->AllSkill = {shield};
    Platform::GameObject* stray = scene.CreateObject("Stray");
    auto* orphan = stray->AddComponent<WeaponItemAbility>();
    // Set to a real item although Stray has neither an Item nor a parent: the null expected below
    // shows that validation clears an owner it can't find, not that none was ever set.
    orphan->Owner = item;

    // The casts give the braced list one element type, which a range for needs to compile.
    for (ItemAbility* a : {static_cast<ItemAbility*>(fill), static_cast<ItemAbility*>(weapon),
                           static_cast<ItemAbility*>(skills), static_cast<ItemAbility*>(orphan)})
        a->OnValidate();
    EXPECT_EQ(fill->Owner.Get(), item);
    EXPECT_EQ(fill->initialScale, (Platform::Vec3{0.5f, 2, 1}));
    EXPECT_EQ(weapon->Owner.Get(), item);
    EXPECT_EQ(skills->AllSkill[0].Owner.Get(), skills);
    EXPECT_EQ(skills->_SkillItemType, SkillItemType::护盾);
    EXPECT_EQ(orphan->Owner.Get(), nullptr);
    // Exactly one: the three abilities that find the item stay silent.
    EXPECT_EQ(log.Count(Platform::Log::Level::Warning, "ItemAbility 没有找到关联的 Item 组件，Owner 仍为空。"), 1);
    scene.EndBatch();
    EXPECT_FALSE(log.Contains(Platform::Log::Level::Error, "failed"));
}

}  // namespace
}  // namespace Velk::Engine
