#pragma once
// Two initialised fighters facing each other, each with a grid for shipped items, and a stand-in
// for the battle state and the player's grid that the game layer would hold.
#include "battle/battle_state.hpp"
#include "battle/items/fill_item_ability.hpp"
#include "battle/holder_link.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/star_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/core/log.hpp"
#include "support/env_guard.hpp"
#include "support/fighter_fixture.hpp"
#include "support/item_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Velk::Engine::Testing {

/// What BattleManager holds for the battle model: the state and the player's grid.
class BattleStandIn : public Platform::Component, public BattleStateHolder, public PlayerInventoryHolder {
public:
    Platform::Ref<Inventory> playerGrid;
    Inventory* PlayerInventory() const override { return playerGrid.Get(); }
};

/// Shipped item ids beyond those of item_fixture.hpp.
inline constexpr int kShortDagger = 1104;    // tool, 武器, 1 by 1
inline constexpr int kBambooBasket = 1203;   // bag, 2 by 3
inline constexpr int kQiankunBag = 1403;     // bag, 3 by 3
inline constexpr int kBronzeSpearId = 1202;  // tool, 武器, 1 by 3 (vertical)

/// The source tree's assets and tables; the player's fighter on the left, the opponent's on the
/// right, both initialised and each the other's opponent. State MainUI until a test says Battle.
class ArmedFighters : public ::testing::Test {
protected:
    void SetUp() override {
        UseShippedAssets(env_);
        player = BuildFighter(scene, {.name = "Player", .x = -6});
        enemy = BuildFighter(scene, {.name = "Enemy", .x = 6});
        stand = scene.CreateObject("Battle")->AddComponent<BattleStandIn>();
        stand->playerGrid = player.inventory;
        player.character->Init();
        enemy.character->Init();
        player.character->Enemy_Character = enemy.character;
        enemy.character->Enemy_Character = player.character;
        player.character->isPlayer = true;
    }
    void TearDown() override { ForgetShippedAssets(); }

    /// A new, loose item of the row `id`, far from both grids.
    Item* Make(int id) { return MakeShippedItem(scene, id, {0, 40, 0}); }
    /// A new item of the row `id` with `skills` in place of its own.
    Item* Make(int id, std::vector<Skill> skills) {
        Item* item = Make(id);
        if (!item) return nullptr;
        SkillItemAbility* ability = item->_SkillItemAbility.Get();
        ability->AllSkill = std::move(skills);
        ability->Init();
        return item;
    }
    /// Into `f`'s grid with its root cell on `cell`; fails the test when it does not fit.
    Item* Put(Fighter& f, Item* item, Vector3Int cell, int rotation = 0) {
        if (!item) return nullptr;
        f.inventory->MoveItemToPositionAndAdd(*item, cell, rotation);
        EXPECT_EQ(item->Owner.Get(), f.inventory) << item->ItemName << " does not fit";
        return item;
    }
    Item* Place(Fighter& f, int id, Vector3Int cell, int rotation = 0) { return Put(f, Make(id), cell, rotation); }

    static Skill MakeSkill(SkillType type, Skill::SkillEffect effect, float v1 = 0, float v2 = 0, float v3 = 0) {
        Skill s;
        s.skillType = type;
        s._SkillEffect = effect;
        s.value1 = v1;
        s.value2 = v2;
        s.value3 = v3;
        return s;
    }

    static WeaponItemAbility& Weapon(Item* item) { return *item->_WeaponItemAbility.Get(); }
    void SetState(BattleState s) { stand->currentBattleState = s; }
    void Step(int frames, float dt = 1.f / 60) { Testing::Step(scene, dt, frames); }

    Platform::Log::Capture log;
    TestSupport::EnvGuard env_;
    Platform::Scene scene;
    Fighter player;
    Fighter enemy;
    BattleStandIn* stand = nullptr;
};

}  // namespace Velk::Engine::Testing
