/*
 * Writes a fighter prefab as JSON into a temporary asset tree, loads it as a template,
 * instantiates it into a scene and compares the instance with the text. Plain values must arrive
 * unchanged, and reference fields, which the text gives as object paths, must end up pointing at
 * objects or components of the new instance. Init runs last, because it works on the components
 * that the instantiation has put in place.
 */
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_handle_buffer.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/grid/inventory.hpp"
#include "platform/assets/assets.hpp"
#include "support/temp_assets.hpp"
#include "toolkit/feedback.hpp"
#include "toolkit/feedbacks.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using FighterTemplate = AssetsTest::TempAssets;

// The scene fills a fighter's data fields from its file; this is that path end to end.
TEST_F(FighterTemplate, AFighterIsBuiltFromItsTemplateWithEveryDataField) {
    // LoadTemplate below must be given this same path. Reference fields hold paths from the root
    // object: "Model/Type0" is the child Type0 of the child Model, while "Damage_Feedbacks" names
    // an object and receives the Feedbacks component found on it.
    Put("Assets/Tests/Hero.prefab", std::string(R"({
      "name": "Hero",
      "components": [
        {"type": "Character", "fields": {
          "CharacterName": "Hero", "Money": 7, "isPlayer": true, "Model_Object": "Model",
          "_CharacterHandleBlue": "", "_CharacterShield": "", "_PoisonErosionDebuff": {"Count": 2},
          "CharacterTypeData_List": [{"TypeName": "Sword", "ModelSprite": "Model/Type0",
            "_PlayerSaveData": {"CharacterType": 0, "PlayerName": "x", "Money": 12, "HP": 120, "Mp": 9,
              "data": [{"ItemID": 3, "RotationState_int": 1, "InventoryPos": {"x": 1, "y": 2, "z": 0}}]}}]}},
        {"type": "Health", "fields": {"HP_float": 100, "MaxHP_float": 100, "InvincibleTime_float": 0.25,
          "Damage_Feedbacks": "DamageFeedbacks"}},
        {"type": "CharacterHandleInventory", "fields": {"_Inventory": "Grid"}},
        {"type": "CharacterHandleBlue", "fields": {"MP_float": 3, "MaxMP_float": 10}},
        {"type": "CharacterHandleBuffer"},
        {"type": "CharacterShield", "fields": {"Shield_float": 4, "FrozenAbilityStatus_CharacterStatus": 16}}
      ],
      "children": [
        {"name": "Grid", "components": [{"type": "Inventory", "fields": {"X": 4, "Y": 3}}]},
        {"name": "Model", "children": [{"name": "Type0"}]},
        {"name": "DamageFeedbacks", "components": [{"type": "Feedbacks"}, {"type": "Feedback", "fields": {"DeleyTime_float": 0.5}}]}
      ]
    })"));
    Platform::GameObject* prefab = Platform::Assets::LoadTemplate("Assets/Tests/Hero.prefab");
    ASSERT_NE(prefab, nullptr);

    Platform::Scene scene;
    Platform::GameObject* hero = Platform::Assets::Instantiate(*prefab, scene);
    ASSERT_NE(hero, nullptr);
    auto* character = hero->GetComponent<Character>();
    auto* health = hero->GetComponent<Health>();
    auto* grid = hero->GetComponent<CharacterHandleInventory>();
    auto* shield = hero->GetComponent<CharacterShield>();
    // The checks below dereference these pointers. An ASSERT leaves the test at once, where an
    // EXPECT would go on with a null one.
    ASSERT_TRUE(character && health && grid && shield);

    EXPECT_EQ(character->CharacterName, "Hero");
    EXPECT_EQ(character->Money, 7);
    EXPECT_TRUE(character->isPlayer);
    // Compared by address with the instance's own child, so a link to an object outside this
    // instance would fail even if the names matched.
    EXPECT_EQ(character->Model_Object.Get(), hero->Find("Model"));
    EXPECT_EQ(character->_CharacterHandleBlue.Get(), hero->GetComponent<CharacterHandleBlue>());
    EXPECT_EQ(character->_CharacterShield.Get(), shield);
    EXPECT_EQ(character->_PoisonErosionDebuff.Count, 2);
    ASSERT_EQ(character->CharacterTypeData_List.size(), 1u);
    const CharacterTypeData& type = character->CharacterTypeData_List[0];
    EXPECT_EQ(type.ModelSprite.Get(), hero->Find("Model/Type0"));
    // The saved 120 is separate from the 100 of the Health component; loading must not mix the
    // two.
    EXPECT_EQ(type._PlayerSaveData.HP, 120);
    ASSERT_EQ(type._PlayerSaveData.data.size(), 1u);
    EXPECT_EQ(type._PlayerSaveData.data[0], (SaveItemData{3, 1, {1, 2, 0}}));

    EXPECT_EQ(health->MaxHP_float, 100);
    EXPECT_EQ(health->InvincibleTime_float, 0.25f);
    EXPECT_EQ(health->Damage_Feedbacks.Get(), hero->Find("DamageFeedbacks")->GetComponent<Velk::Tool::Feedbacks>());
    EXPECT_EQ(hero->Find("DamageFeedbacks")->GetComponent<Velk::Tool::Feedback>()->DeleyTime_float, 0.5f);
    EXPECT_EQ(grid->_Inventory.Get(), hero->Find("Grid")->GetComponent<Inventory>());
    EXPECT_EQ(grid->_Inventory->X, 4);
    EXPECT_EQ(shield->Shield_float, 4);
    // Enum fields are written as their number: 16 in the text is read back as Died.
    EXPECT_EQ(shield->FrozenAbilityStatus_CharacterStatus, CharacterStatus::Died);
    EXPECT_EQ(hero->GetComponent<CharacterHandleBlue>()->MaxMP_float, 10);

    // And it initialises like a fighter built in code.
    character->Init();
    // Four of the root's six components are abilities: inventory, blue, buffer and shield.
    // Character itself and Health are not counted.
    EXPECT_EQ(character->CharacterAbility_List.size(), 4u);
    EXPECT_EQ(character->GetAbility<CharacterHandleBuffer>(), hero->GetComponent<CharacterHandleBuffer>());
}

}  // namespace
}  // namespace Velk::Engine
