#pragma once
// Base of a fighter's ability components (mana, buff ticks, grid, shield).
#include "battle/fighter/character_status.hpp"
#include "platform/core/scene.hpp"

namespace Velk::Engine {

class Character;

/// Sits on the fighter's own object; the fighter finds it and initialises it in component order.
class CharacterAbility : public Platform::Component {
public:
    Platform::Ref<Character> Owner_Character;
    /// False while the fighter's status shares a bit with FrozenAbilityStatus_CharacterStatus.
    /// Kept up to date; no operation consults it.
    bool IsAbilityOpen_bool = true;
    CharacterStatus FrozenAbilityStatus_CharacterStatus = CharacterStatus::None;

    virtual void Init(Character& owner);
    /// Run by the fighter every frame once it is initialised.
    virtual void _Updata();
    virtual void UpdataStatus(CharacterStatus status);

protected:
    /// Adds this frame's game time to `elapsed`; once it reaches `interval`, starts it again from
    /// 0 (the excess is dropped) and answers true.
    bool Elapse(float& elapsed, float interval);
};

}  // namespace Velk::Engine
