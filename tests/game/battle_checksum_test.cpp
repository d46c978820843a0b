// Seeded battles traced frame by frame and folded into one number each. The numbers were taken
// before the battle loop was made cheaper (and taken again, from that same loop, once the shipped
// herb gained its mana and once the item set grew to forty): any change to what a frame computes (the order of the steps, a cooldown,
// a mana payment, a roll, an overtime hit) shows up here. A change of the shipped items changes
// them too: take them again from the loop as it was before the change, never after it.
#include "battle/items/item.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "support/item_battle.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace Velk::Engine {
namespace {

using Testing::BattleScene;
using Testing::ItemBattle;

// FNV-1a over the bytes of each value, in the order they are added.
class Checksum {
public:
    template <typename T>
    void Add(T value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

struct Trace {
    std::uint64_t checksum = 0;
    int frames = 0;
    int playerAttacks = 0;
    int enemyAttacks = 0;
    BattleState state = BattleState::Battle;
    float playerHp = 0, enemyHp = 0, playerMp = 0, enemyMp = 0;

    std::string Describe() const {
        return "frames " + std::to_string(frames) + ", attacks " + std::to_string(playerAttacks) + "/" +
               std::to_string(enemyAttacks) + ", state " + std::to_string(int(state)) + ", hp " +
               std::to_string(playerHp) + "/" + std::to_string(enemyHp) + ", mp " + std::to_string(playerMp) + "/" +
               std::to_string(enemyMp);
    }
};

struct Case {
    const char* name;
    std::uint32_t seed;
    bool items;
    float hp;  // both fighters; large keeps the battle going into a long overtime
    int frameLimit;
    std::uint64_t expected;
};

void CountAttacks(Inventory& inventory, int& attacks) {
    for (const auto& ref : inventory.ToolItems)
        if (Item* item = ref.Get(); item && item->_WeaponItemAbility.Get())
            item->_WeaponItemAbility->onAttack.Add([&attacks] { ++attacks; });
}

// Every frame adds its number, both fighters' health, shield and mana, the state and the clock.
// Stepped a frame at a time, so that two battles can take turns.
class TracedBattle {
public:
    explicit TracedBattle(const Case& c) : case_(c) {
        BattleScene& s = *b_.s;
        s.scene.random().Seed(c.seed);
        if (!c.items) {
            s.player.grid->data.clear();
            s.player.grid->LoadInventory();
            s.saves->defaultEnemy_PlayerSaveData.data.clear();
        }
        s.player.health->MaxHP_float = s.player.health->HP_float = c.hp;
        s.saves->defaultEnemy_PlayerSaveData.HP = c.hp;
        CountAttacks(*s.player.inventory, t_.playerAttacks);
        s.battle->BattleInit().Forget();
    }
    TracedBattle(const TracedBattle&) = delete;
    TracedBattle& operator=(const TracedBattle&) = delete;

    /// One frame; false once the battle is over or the frame limit is reached.
    bool Step() {
        if (done_) return false;
        BattleScene& s = *b_.s;
        const int frame = ++t_.frames;
        s.scene.Tick(1.f / 60);
        const BattleState state = s.battle->currentBattleState;
        if (!enemyCounted_ && state == BattleState::Battle) {
            CountAttacks(*s.enemy.inventory, t_.enemyAttacks);
            enemyCounted_ = true;
        }
        sum_.Add(frame);
        sum_.Add(int(state));
        sum_.Add(s.battle->BattleTimer());
        sum_.Add(s.player.health->HP_float);
        sum_.Add(s.enemy.health->HP_float);
        sum_.Add(s.player.shield->Shield_float);
        sum_.Add(s.enemy.shield->Shield_float);
        sum_.Add(s.player.mana->MP_float);
        sum_.Add(s.enemy.mana->MP_float);
        sum_.Add(t_.playerAttacks);
        sum_.Add(t_.enemyAttacks);
        done_ = state == BattleState::Won || state == BattleState::Lost || frame >= case_.frameLimit;
        return !done_;
    }

    Trace Finish() {
        while (Step()) {}
        BattleScene& s = *b_.s;
        Trace t = t_;
        t.state = s.battle->currentBattleState;
        t.playerHp = s.player.health->HP_float;
        t.enemyHp = s.enemy.health->HP_float;
        t.playerMp = s.player.mana->MP_float;
        t.enemyMp = s.enemy.mana->MP_float;
        Checksum sum = sum_;
        sum.Add(int(t.state));
        sum.Add(t.frames);
        t.checksum = sum.Value();
        return t;
    }

private:
    const Case& case_;
    ItemBattle b_;
    Trace t_;
    Checksum sum_;
    bool enemyCounted_ = false;
    bool done_ = false;
};

Trace Fight(const Case& c) { return TracedBattle(c).Finish(); }

// Item battles to the first death, an itemless one that the overtime decides, and item battles
// on fighters strong enough to last deep into the overtime.
constexpr Case kCases[] = {
    {"items, seed 1", 1, true, 100, 60 * 600, 1224173945074059566ull},
    {"items, seed 2", 2, true, 100, 60 * 600, 6677020237787749434ull},
    {"items, seed 20260101", 20260101, true, 100, 60 * 600, 717347010463661939ull},
    {"no items, overtime decides", 3, false, 100, 60 * 600, 11877918395679289416ull},
    {"items, long overtime", 4, true, 2000, 60 * 600, 3802206970787903811ull},
    {"items, 60 s unbroken", 5, true, 1e7f, 60 * 62, 1429269948974747258ull},
};

TEST(BattleChecksum, SeededBattlesGiveThePinnedTraces) {
    for (const Case& c : kCases) {
        const Trace t = Fight(c);
        EXPECT_EQ(t.checksum, c.expected) << c.name << ": " << t.Describe();
    }
}

// Two scenes in one process, stepped in turn frame by frame: each resolves its own managers and
// fights its own battle, exactly as it does alone.
TEST(BattleChecksum, TwoBattlesSteppedInTurnEachFightTheirOwn) {
    for (auto [a, b] : {std::pair{0, 3}, std::pair{1, 4}}) {
        auto first = std::make_unique<TracedBattle>(kCases[a]);
        auto second = std::make_unique<TracedBattle>(kCases[b]);
        bool going = true;
        while (going) {
            going = first->Step();
            going = second->Step() || going;
        }
        const Trace one = first->Finish(), two = second->Finish();
        second.reset();
        first.reset();
        EXPECT_EQ(one.checksum, kCases[a].expected) << kCases[a].name << " beside another: " << one.Describe();
        EXPECT_EQ(two.checksum, kCases[b].expected) << kCases[b].name << " beside another: " << two.Describe();
    }
}

}  // namespace
}  // namespace Velk::Engine
