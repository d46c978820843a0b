#pragma once
// A fighter's mana ("真气"), regenerating one point per second of game time.
#include "battle/fighter/character_ability.hpp"
#include "battle/fighter/fighter_events.hpp"
#include "platform/core/events.hpp"
#include "platform/core/math.hpp"

namespace Velk::Engine {

/// Regenerates in every battle state, but only while its object is shown (the opponent is
/// hidden between battles). Nothing resets the current mana.
class CharacterHandleBlue : public CharacterAbility {
public:
    float MP_float = 0;     // scene
    float MaxMP_float = 0;  // scene; the record loaders write it directly, without an event
    /// The mana actually added; negative when a mana above the maximum is brought down.
    Platform::Event<float> AddMP;
    MPChangeEvent MPChange;

    /// The last (current, maximum) pair announced.
    Platform::Vec2 MPAndMaxMP_Vector2() const { return mpAndMaxMp_; }

    void AddMP_float(float AddValue);
    /// False, changing nothing, for a cost of 0 or less or at 0 mana; otherwise pays with a
    /// floor of 0, also when the cost is above the mana left.
    bool ReduceMP_float(float ReduceValue);
    void AddMaxMP_float(float AddValue);
    bool ReduceMaxMP_float(float ReduceValue);
    void StartRegenMP();
    void StopRegenMP();
    void PauseRegenMP();

    void Update() override;

private:
    void Announce();

    Platform::Vec2 mpAndMaxMp_{};
    bool _regenActive = true;
    bool _isPaused = false;
    float _regenInterval = 1.0f;
    float _regenTimer = 0;
};

}  // namespace Velk::Engine
