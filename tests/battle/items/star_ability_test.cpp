#include "battle/items/star_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "support/armed_fighters.hpp"
#include "support/item_fixture.hpp"

#include <gtest/gtest.h>

namespace Velk::Engine {
namespace {

using Effect = Skill::SkillEffect;

// A jade charm (star tag 武器) in the middle of a 3 by 3 bag, a sword on its left spot, a dagger
// on its top spot and a herb (no weapon tag) on its right spot.
class StarTest : public Testing::ArmedFighters {
protected:
    void SetUp() override {
        ArmedFighters::SetUp();
        Place(player, Testing::kQiankunBag, {0, 0, 0});
        charm =
            Put(player, Make(Testing::kJadeCharm, {MakeSkill(SkillType::星的武器击中对手, Effect::获得Buffer, 1, 3)}),
                {1, 1, 0});
        sword = Put(player, Make(Testing::kWoodenSword, {}), {0, 0, 0});
        dagger = Put(player, Make(Testing::kShortDagger, {}), {1, 0, 0});
        herb = Put(player, Make(Testing::kHealingHerb, {}), {2, 1, 0});
        charm->_StarAbility->StarHit.Add([this] { ++starHits; });
    }
    StarAbility& Star() { return *charm->_StarAbility.Get(); }

    Item* charm = nullptr;
    Item* sword = nullptr;
    Item* dagger = nullptr;
    Item* herb = nullptr;
    int starHits = 0;
};

// One forwarding per (owner, partner) pair, however often the grid and the overlay rebuild the
// star list; each attack of a partner reaches the charm's trigger-1 skill once.
TEST_F(StarTest, EachPartnersHitsAreForwardedOnceAcrossRefreshes) {
    ASSERT_EQ(charm->StarItem_List.size(), 2u);
    EXPECT_EQ(Star().ForwardCount(), 2);
    for (int i = 0; i < 3; ++i) player.inventory->RefreshItem();
    charm->UpStar.Raise();  // an UpStar without its DownStar
    EXPECT_EQ(Star().ForwardCount(), 2);
    EXPECT_EQ(Weapon(sword).onHit.Count(), 1);
    EXPECT_EQ(Weapon(dagger).onHit.Count(), 1);
    EXPECT_EQ(Weapon(herb).onHit.Count(), 0);

    Weapon(sword).PerformAttack();
    Weapon(dagger).PerformAttack();
    EXPECT_EQ(starHits, 2);
    EXPECT_EQ(player.character->_FateLuckBuff.Count, 2) << "one layer per partner attack";
}

// A held or offered item may rebuild its star list for the overlay, but forwards nothing: an
// unbought offer can never be reached by an attack.
TEST_F(StarTest, AnItemOutsideAGridForwardsNothing) {
    Item* offer = Make(Testing::kJadeCharm);
    offer->MoveItem(player.inventory->Layout().GetCellCenterWorld({1, 1, 0}));
    int offerHits = 0;
    offer->_StarAbility->StarHit.Add([&] { ++offerHits; });
    for (int i = 0; i < 3; ++i) player.inventory->TryAddItemTwo(*offer);
    EXPECT_EQ(offer->StarItem_List.size(), 2u) << "the overlay still sees its partners";
    EXPECT_EQ(offer->_StarAbility->ForwardCount(), 0);
    Weapon(sword).PerformAttack();
    EXPECT_EQ(offerHits, 0);
    EXPECT_EQ(starHits, 1);
}

// The forwarding ends when either item leaves the grid or is destroyed.
TEST_F(StarTest, ForwardingEndsWhenEitherItemLeavesOrIsDestroyed) {
    sword->ChangeState(ItemState::Drag);  // lifted out of the grid
    EXPECT_EQ(Weapon(sword).onHit.Count(), 0);
    EXPECT_EQ(Star().ForwardCount(), 1);
    Weapon(sword).PerformAttack();
    EXPECT_EQ(starHits, 0) << "a loose tool is never forwarded";

    Platform::Ref<Item> gone = dagger;
    player.inventory->RemoveItem(*dagger);
    scene.Destroy(&dagger->gameObject());
    scene.Tick(0);
    EXPECT_FALSE(gone.Get());
    EXPECT_EQ(Star().ForwardCount(), 0);

    // The charm itself leaves: nothing of it stays on the partners.
    Put(player, sword, {0, 0, 0});
    EXPECT_EQ(Star().ForwardCount(), 1);
    charm->ChangeState(ItemState::Drag);
    EXPECT_EQ(Star().ForwardCount(), 0);
    EXPECT_EQ(Weapon(sword).onHit.Count(), 0);
    Put(player, charm, {1, 1, 0});
    EXPECT_EQ(Weapon(sword).onHit.Count(), 1);
    scene.Destroy(&charm->gameObject());
    scene.Tick(0);
    EXPECT_EQ(Weapon(sword).onHit.Count(), 0);
}

}  // namespace
}  // namespace Velk::Engine
