/*
 * Shield points are taken off a hit while Health is still processing it. Init() hooks
 * Before_Damage, and Shield() edits the amount in the Health's own record, which Health then
 * subtracts. That event carries no argument, so the record is reached through the owner.
 */
#include "battle/fighter/character_shield.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/health.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "toolkit/feedbacks.hpp"

#include <algorithm>

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterShield, "CharacterShield", Inherit<CharacterAbility>(),
                   Field("Shield_float", &CharacterShield::Shield_float),
                   Field("Block_Feedbacks", &CharacterShield::Block_Feedbacks));

void CharacterShield::Init(Character& owner) {
    CharacterAbility::Init(owner);
    Health* health = owner.Player_Health.Get();
    if (!health) {
        Platform::Log::Error("{} has no health for its shield", owner.gameObject().name);
        return;
    }
    health->Before_Damage.Add(*this, [this] { Shield(); });
}

void CharacterShield::Shield() {
    // Written as a negation so that a NaN shield is turned away too.
    if (!(Shield_float > 0)) return;
    Character* owner = Owner_Character.Get();
    Health* health = owner ? owner->Player_Health.Get() : nullptr;
    if (!health) return;
    Damage_Info& hit = health->_Damage_Info;
    // A hit lowered below 0 by an earlier listener must not grow the shield.
    const float d = hit.Damage_float > 0 ? hit.Damage_float : 0.f;
    // The comparison is strict. Shield 5 against a hit of 3 leaves shield 2, hit 0 and a
    // successful block. Against 8 it leaves shield 0 and hit 3. Against exactly 5 both become 0,
    // but the second branch runs, so neither the block feedback nor SuccessfulBlock follows.
    if (Shield_float - d > 0) {
        Shield_float -= d;
        ChangeShield.Raise();
        if (Velk::Tool::Feedbacks* block = Block_Feedbacks.Get()) block->PlayFeedbacks(&gameObject(), 1);
        hit.Damage_float = 0;
        SuccessfulBlock.Raise();
    } else {
        hit.Damage_float = d - Shield_float;
        Shield_float = 0;
        ChangeShield.Raise();
    }
}

void CharacterShield::AddShield(float value) {
    Shield_float += value;
    ChangeShield.Raise();
}

void CharacterShield::ReduceShield(float value) {
    Shield_float = std::max(0.f, Shield_float - value);
    ChangeShield.Raise();
}

// Takes off up to 999 points: a shield of 40 ends at 0, one of 1200 keeps 201.
void CharacterShield::EnterRoom() { ReduceShield(999); }

}  // namespace Velk::Engine
