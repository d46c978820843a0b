#include "battle/items/item.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "support/item_battle.hpp"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace Velk::Engine {
namespace {

using Testing::ItemBattle;

struct Outcome {
    BattleState state;
    float playerHp, enemyHp;
    int frames;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Fight(std::uint32_t seed) {
    ItemBattle b;
    b.s->scene.random().Seed(seed);
    const int frames = b.Run();
    return {b.s->battle->currentBattleState, b.s->player.health->HP_float, b.s->enemy.health->HP_float, frames};
}

// Two backpacks of twelve shipped items fight to the first death, stepped at 60 frames a second;
// everything random goes through the scene's generator, so a seed decides the battle.
TEST(BattleWithItems, TheSameSeedGivesTheSameBattle) {
    const Outcome first = Fight(20260101);
    ASSERT_GT(first.frames, 0) << "no fighter died";
    EXPECT_TRUE(first.state == BattleState::Won || first.state == BattleState::Lost);
    EXPECT_TRUE(first.playerHp <= 0 || first.enemyHp <= 0);
    EXPECT_EQ(Fight(20260101), first);

    std::set<std::tuple<int, float, float, int>> outcomes;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        const Outcome o = Fight(seed);
        EXPECT_GT(o.frames, 0) << seed;
        outcomes.insert({int(o.state), o.playerHp, o.enemyHp, o.frames});
    }
    EXPECT_GT(outcomes.size(), 1u) << "other seeds give other battles";
}

// Both sides' weapons and skills really act: the placed items fight, the fill moves and the
// battle ends before the overtime alone would have decided it.
TEST(BattleWithItems, TheItemsFightBeforeOvertimeDecides) {
    ItemBattle b;
    b.s->scene.random().Seed(7);
    int playerAttacks = 0, enemyAttacks = 0;
    for (const auto& ref : b.s->player.inventory->ToolItems)
        if (Item* item = ref.Get(); item && item->HasTag(ItemTag::武器))
            item->_WeaponItemAbility->onAttack.Add([&] { ++playerAttacks; });
    b.s->battle->BattleInit().Forget();
    ASSERT_GT(b.s->TickUntil(BattleState::Battle, 1.f / 60, 600), 0);
    EXPECT_EQ(b.s->enemy.inventory->ToolItems.size(), 9u);
    EXPECT_EQ(b.s->enemy.inventory->BackPackItems.size(), 3u);
    for (const auto& ref : b.s->enemy.inventory->ToolItems)
        if (Item* item = ref.Get(); item && item->HasTag(ItemTag::武器))
            item->_WeaponItemAbility->onAttack.Add([&] { ++enemyAttacks; });
    EXPECT_EQ(b.s->player.shield->Shield_float, 4 + 6) << "the wooden shield's and the book's battle-start skills";
    int frames = 0;
    while (b.s->battle->currentBattleState == BattleState::Battle && frames < 60 * 300) {
        b.s->scene.Tick(1.f / 60);
        ++frames;
    }
    EXPECT_NE(b.s->battle->currentBattleState, BattleState::Battle);
    EXPECT_GT(playerAttacks, 5);
    EXPECT_GT(enemyAttacks, 5);
    EXPECT_LT(b.s->battle->BattleTimer(), 30) << "the weapons decide before the overtime";
}

// The player's items are created before the opponent's, so in a frame in which both sides would
// kill, the player's weapon strikes first and the opponent's items then see the battle is over.
TEST(BattleWithItems, InAFirstFrameExchangeThePlayersItemsActFirst) {
    ItemBattle b;
    b.s->player.grid->data = {{1403, 0, {0, 0, 0}}, {1101, 0, {0, 0, 0}}};
    b.s->player.grid->LoadInventory();
    b.s->saves->defaultEnemy_PlayerSaveData.data = {{1403, 0, {0, 0, 0}}, {1101, 0, {0, 0, 0}}};
    b.s->battle->BattleInit().Forget();
    b.s->scene.Tick(0);
    for (Testing::Fighter* f : {&b.s->player, &b.s->enemy}) {
        ASSERT_EQ(f->inventory->ToolItems.size(), 1u);
        WeaponItemAbility& w = *f->inventory->ToolItems[0]->_WeaponItemAbility.Get();
        w.damageRange = {500, 500};
        w.hitRate = 1;
        w.criticalChance = 0;
        w.LifeSteal = 7;
    }
    b.s->player.health->HP_float = 50;
    const int enemyDeathListeners = b.s->enemy.health->Death.Count();
    ASSERT_GT(b.s->TickUntil(BattleState::Won, 1.f / 60, 600), 0);
    EXPECT_LE(b.s->enemy.health->HP_float, 0);
    // The death inside the attack ended the battle at once (its listener removed during the
    // raise), yet the rest of that attack ran: the life steal healed.
    EXPECT_EQ(b.s->player.health->HP_float, 57);
    EXPECT_EQ(b.s->game->winCount, 1);
    EXPECT_EQ(b.s->enemy.health->Death.Count(), enemyDeathListeners - 1);
    Testing::Step(b.s->scene, 1.f / 60, 120);
    EXPECT_EQ(b.s->player.health->HP_float, 57) << "the opponent's items stop once the battle is over";
    EXPECT_EQ(b.s->game->winCount, 1);
}

}  // namespace
}  // namespace Velk::Engine
