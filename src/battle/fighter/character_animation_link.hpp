#pragma once
// The scene's binding of a fighter's own events to the acts of its shown model: a weapon's attack
// swings, a hit that hurts flinches, death falls and freezes the model until the fighter lives
// again or the next battle starts.
#include "battle/fighter/character_animation.hpp"
#include "platform/core/scene.hpp"

namespace Velk::Engine {

class Character;

class CharacterAnimationLink : public Platform::Component {
public:
    /// What a weapon's attack plays.
    Acting AttackActing = Acting::Swing;

    /// Subscribes to the fighter on this object and its health.
    void Start() override;
    /// The animation of the model shown now, or nullptr.
    CharacterAnimation* Shown() const;

private:
    void Act(Acting acting);
    void Revive();

    Platform::Ref<Character> character_;
};

}  // namespace Velk::Engine
