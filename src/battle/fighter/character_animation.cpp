/*
 * Turns acts into animator states. Clip events arrive by name, are matched to an act and go
 * through SetAnimation, the same path the direct requests take; the humanoid kind then looks up
 * the state and plays it.
 */
#include "battle/fighter/character_animation.hpp"

#include "platform/assets/component_registry.hpp"

#include <array>
#include <string>
#include <utility>

namespace Velk::Engine {

PLATFORM_COMPONENT(HumanoidAnimation, "HumanoidAnimation", Field("IsDead", &CharacterAnimation::IsDead));

namespace {

// In Acting order.
constexpr std::array<std::string_view, 26> kActNames{
    "Bow",  "Smash", "Stab", "Swing",  "Buffdown", "Buffup", "Dance1", "Dance2", "Dance3",
    "Die",  "Duck",  "Fall", "Ground", "Hurt",     "Idle",   "Jump",   "Leap",   "Pull",
    "Push", "Roll",  "Run",  "Sad",    "Sit",      "Slide",  "Spring", "Walk"};

// Indexed by the value of Acting, so both orders must agree: Slide is 23 and gives "slide-down".
constexpr std::array<std::string_view, 26> kHumanoidStates{
    "attack-bow", "attack-smash", "attack-stab", "attack-swing", "buff-down", "buff-up", "dance1",
    "dance2",     "dance3",       "die",         "duck",         "fall",      "ground",  "hurt",
    "idle",       "jump",         "leap",        "pull",         "push",      "roll",    "run",
    "sad",        "sit",          "slide-down",  "spring",       "walk"};

}  // namespace

void CharacterAnimation::Start() {
    // Must precede the idle request, which would otherwise be stored without being played.
    Animator = gameObject().GetComponent<Platform::Animator>();
    SetAnimation(Velk::Engine::Acting::Idle);
}

bool CharacterAnimation::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "PlayAnimationComplete") {
        PlayAnimationComplete();
        return true;
    }
    // The match is exact, including case; the position is the act, so "Hurt" at 13 becomes
    // Acting::Hurt.
    for (std::size_t i = 0; i < kActNames.size(); ++i)
        if (kActNames[i] == functionName) {
            SetAnimation(static_cast<Velk::Engine::Acting>(i));
            return true;
        }
    return false;
}

std::string_view HumanoidAnimation::StateName(Velk::Engine::Acting acting) {
    const int index = static_cast<int>(acting);
    if (index < 0 || index >= static_cast<int>(kHumanoidStates.size())) return {};
    return kHumanoidStates[static_cast<std::size_t>(index)];
}

void HumanoidAnimation::SetAnimation(Velk::Engine::Acting acting) {
    // Returns before the store, so Acting keeps the last act accepted before IsDead was set.
    if (IsDead) return;
    Acting = acting;
    const std::string_view state = StateName(acting);
    if (state.empty()) return;
    if (Platform::Animator* animator = Animator.Get()) animator->Play(state);
}

}  // namespace Velk::Engine
