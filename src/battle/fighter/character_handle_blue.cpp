/*
 * Holds a fighter's mana and adds to it whenever the regeneration timer elapses. The methods that
 * change current or maximum mana finish in Announce(), which stores the pair before raising
 * MPChange, so a listener that reads the stored pair sees the new values.
 */
#include "battle/fighter/character_handle_blue.hpp"

#include "platform/assets/component_registry.hpp"

#include <algorithm>

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterHandleBlue, "CharacterHandleBlue", Inherit<CharacterAbility>(),
                   Field("MP_float", &CharacterHandleBlue::MP_float),
                   Field("MaxMP_float", &CharacterHandleBlue::MaxMP_float));

void CharacterHandleBlue::Announce() {
    mpAndMaxMp_ = {MP_float, MaxMP_float};
    MPChange.Raise(mpAndMaxMp_);
}

void CharacterHandleBlue::AddMP_float(float AddValue) {
    const float old = MP_float;
    const float sum = MP_float + AddValue;
    float added;
    // With 8 of 10 mana, adding 5 gives a sum of 13: mana stops at 10 and `added` is 2. With 12 of
    // 10, adding 1 brings mana down to 10 and `added` is -2.
    if (sum > MaxMP_float) {
        MP_float = MaxMP_float;
        added = MaxMP_float - old;
    } else {
        MP_float = sum;
        added = AddValue;
    }
    if (added == 0) return;
    AddMP.Raise(added);
    Announce();
}

bool CharacterHandleBlue::ReduceMP_float(float ReduceValue) {
    if (ReduceValue <= 0) return false;
    if (MP_float <= 0) return false;
    // With 3 mana, a cost of 5 leaves 0 and still returns true.
    MP_float = std::max(0.f, MP_float - ReduceValue);
    Announce();
    return true;
}

void CharacterHandleBlue::AddMaxMP_float(float AddValue) {
    if (AddValue == 0) return;
    MaxMP_float += AddValue;
    Announce();
}

bool CharacterHandleBlue::ReduceMaxMP_float(float ReduceValue) {
    if (ReduceValue <= 0 || MaxMP_float <= 0) return false;
    MaxMP_float = std::max(0.f, MaxMP_float - ReduceValue);
    // Keeps current mana within the lowered maximum; this cut is reported by MPChange alone, not
    // by AddMP.
    if (MP_float > MaxMP_float) MP_float = MaxMP_float;
    Announce();
    return true;
}

void CharacterHandleBlue::StartRegenMP() {
    _regenActive = true;
    // Nothing else in the class clears the pause, so resuming also goes through StartRegenMP().
    _isPaused = false;
}

void CharacterHandleBlue::StopRegenMP() { _regenActive = false; }

void CharacterHandleBlue::PauseRegenMP() { _isPaused = true; }

void CharacterHandleBlue::Update() {
    // While stopped or paused the timer is neither advanced nor reset, so the part of an interval
    // already gathered counts after resuming.
    if (!_regenActive || _isPaused) return;
    // At full mana the point is clamped away, `added` is 0 and no event is raised.
    if (Elapse(_regenTimer, _regenInterval)) AddMP_float(1);
}

}  // namespace Velk::Engine
