#pragma once
// A fighter's shield points, spent on the fighter's own hits before the health loss.
#include "battle/fighter/character_ability.hpp"
#include "platform/core/events.hpp"

namespace Velk::Tool {
class Feedbacks;
}

namespace Velk::Engine {

/// Never reset: points last across battles and runs until absorbed or broken.
class CharacterShield : public CharacterAbility {
public:
    float Shield_float = 0;  // scene
    /// After every change of the points.
    Platform::Event<> ChangeShield;
    Platform::Ref<Velk::Tool::Feedbacks> Block_Feedbacks;  // scene
    /// When the shield swallows a whole hit.
    Platform::Event<> SuccessfulBlock;

    /// Listens to the owner's Health.Before_Damage, after any listener added before it.
    void Init(Character& owner) override;
    /// Absorbs the owner's hit in progress. It does not look at the kind of hit; a miss against
    /// any positive shield counts as a whole block.
    void Shield();
    void AddShield(float value);
    void ReduceShield(float value);
    void EnterRoom();
};

}  // namespace Velk::Engine
