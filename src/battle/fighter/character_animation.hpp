#pragma once
// Drives a character model's animator by named acts; the humanoid kind names the states.
#include "platform/core/scene.hpp"
#include "platform/render/animator.hpp"

#include <string_view>

namespace Velk::Engine {

enum class Acting {
    Bow = 0,
    Smash = 1,
    Stab = 2,
    Swing = 3,
    Buffdown = 4,
    Buffup = 5,
    Dance1 = 6,
    Dance2 = 7,
    Dance3 = 8,
    Die = 9,
    Duck = 10,
    Fall = 11,
    Ground = 12,
    Hurt = 13,
    Idle = 14,
    Jump = 15,
    Leap = 16,
    Pull = 17,
    Push = 18,
    Roll = 19,
    Run = 20,
    Sad = 21,
    Sit = 22,
    Slide = 23,
    Spring = 24,
    Walk = 25,
};

/// Sits on a model beside its animator. Every per-act operation is a request; clip events call
/// them (and PlayAnimationComplete) by name.
class CharacterAnimation : public Platform::Component, public Platform::AnimationEventReceiver {
public:
    /// While set, every request is ignored; the scene sets it.
    bool IsDead = false;
    Platform::Ref<Platform::Animator> Animator;

    /// The last act a request stored (also one outside the table).
    Velk::Engine::Acting Acting = Velk::Engine::Acting::Idle;

    virtual void SetAnimation(Velk::Engine::Acting acting) = 0;

    /// Finds the animator on this object, then plays the idle act.
    void Start() override;

    void Bow() { SetAnimation(Velk::Engine::Acting::Bow); }
    void Smash() { SetAnimation(Velk::Engine::Acting::Smash); }
    void Stab() { SetAnimation(Velk::Engine::Acting::Stab); }
    void Swing() { SetAnimation(Velk::Engine::Acting::Swing); }
    void Buffdown() { SetAnimation(Velk::Engine::Acting::Buffdown); }
    void Buffup() { SetAnimation(Velk::Engine::Acting::Buffup); }
    void Dance1() { SetAnimation(Velk::Engine::Acting::Dance1); }
    void Dance2() { SetAnimation(Velk::Engine::Acting::Dance2); }
    void Dance3() { SetAnimation(Velk::Engine::Acting::Dance3); }
    /// Plays the state only; IsDead stays as it is.
    void Die() { SetAnimation(Velk::Engine::Acting::Die); }
    void Duck() { SetAnimation(Velk::Engine::Acting::Duck); }
    void Fall() { SetAnimation(Velk::Engine::Acting::Fall); }
    void Ground() { SetAnimation(Velk::Engine::Acting::Ground); }
    void Hurt() { SetAnimation(Velk::Engine::Acting::Hurt); }
    void Idle() { SetAnimation(Velk::Engine::Acting::Idle); }
    void Jump() { SetAnimation(Velk::Engine::Acting::Jump); }
    void Leap() { SetAnimation(Velk::Engine::Acting::Leap); }
    void Pull() { SetAnimation(Velk::Engine::Acting::Pull); }
    void Push() { SetAnimation(Velk::Engine::Acting::Push); }
    void Roll() { SetAnimation(Velk::Engine::Acting::Roll); }
    void Run() { SetAnimation(Velk::Engine::Acting::Run); }
    void Sad() { SetAnimation(Velk::Engine::Acting::Sad); }
    void Sit() { SetAnimation(Velk::Engine::Acting::Sit); }
    void Slide() { SetAnimation(Velk::Engine::Acting::Slide); }
    void Spring() { SetAnimation(Velk::Engine::Acting::Spring); }
    void Walk() { SetAnimation(Velk::Engine::Acting::Walk); }
    /// The end event of a one-shot clip: back to idle.
    void PlayAnimationComplete() { SetAnimation(Velk::Engine::Acting::Idle); }

    /// Clip events by operation name: "PlayAnimationComplete" and every act's name.
    bool OnAnimationEvent(std::string_view functionName) override;
};

class HumanoidAnimation : public CharacterAnimation {
public:
    void SetAnimation(Velk::Engine::Acting acting) override;
    /// The animator state of an act; empty for a value outside the table.
    static std::string_view StateName(Velk::Engine::Acting acting);
};

}  // namespace Velk::Engine
