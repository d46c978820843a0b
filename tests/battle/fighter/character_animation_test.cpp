// Acts play the humanoid's named states at once, idle first; a dead model ignores every request.
#include "battle/fighter/character_animation.hpp"

#include "battle/fighter/character_animation_link.hpp"
#include "support/fighter_fixture.hpp"

#include "platform/render/animator.hpp"

#include <gtest/gtest.h>

#include <string>

namespace Velk::Engine {
namespace {

constexpr float kDt = 1.f / 60;

// For animators made outside Model; the caller adds HumanoidAnimation only after the states are in
// place.
void GiveStates(Platform::Animator& animator) {
    // Every state of the table, each a short one-shot clip that reports its end.
    for (int i = 0; i < 26; ++i) {
        const auto name = HumanoidAnimation::StateName(static_cast<Acting>(i));
        // The event sits at 0.5 s, the full length of the clip, so it is raised as the clip ends.
        // Only idle loops.
        animator.states.push_back(
            {std::string(name),
             {.length = 0.5f, .loop = name == "idle", .curves = {}, .events = {{0.5f, "PlayAnimationComplete"}}}});
    }
}

// One humanoid in a scene of its own. The states are filled in before HumanoidAnimation is added,
// and one tick follows, so every test that uses it begins with idle already playing.
struct Model {
    Platform::Scene scene;
    Platform::GameObject* object = scene.CreateObject("Model");
    Platform::Animator* animator = object->AddComponent<Platform::Animator>();
    HumanoidAnimation* acts = nullptr;

    Model() {
        // Every state of the table, each a short one-shot clip that reports its end.
        for (int i = 0; i < 26; ++i) {
            const auto name = HumanoidAnimation::StateName(static_cast<Acting>(i));
            animator->states.push_back(
                {std::string(name),
                 {.length = 0.5f, .loop = name == "idle", .curves = {}, .events = {{0.5f, "PlayAnimationComplete"}}}});
        }
        acts = object->AddComponent<HumanoidAnimation>();
        scene.Tick(kDt);
    }
};

TEST(HumanoidAnimation, EachRequestReplacesThePlayingStateAtOnce) {
    Model m;
    EXPECT_EQ(m.animator->CurrentState(), "idle");  // from the first frame
    EXPECT_EQ(m.acts->Acting, Acting::Idle);
    struct Case {
        void (CharacterAnimation::*act)();
        Acting acting;
        const char* state;
    };
    for (const Case c : {Case{&CharacterAnimation::Slide, Acting::Slide, "slide-down"},
                         Case{&CharacterAnimation::Bow, Acting::Bow, "attack-bow"},
                         Case{&CharacterAnimation::Swing, Acting::Swing, "attack-swing"},
                         Case{&CharacterAnimation::Hurt, Acting::Hurt, "hurt"},
                         Case{&CharacterAnimation::Walk, Acting::Walk, "walk"}}) {
        SCOPED_TRACE(c.state);
        (m.acts->*c.act)();
        // No tick runs between the request and these checks, so the switch has to happen inside
        // the call itself, and a time of 0 shows that the new state starts from its beginning.
        EXPECT_EQ(m.animator->CurrentState(), c.state);
        EXPECT_EQ(m.animator->CurrentTime(), 0.f);
        EXPECT_EQ(m.acts->Acting, c.acting);
    }
    // One past the last state, 25. The act is recorded, but the animator stays on walk, the last
    // case of the loop.
    m.acts->SetAnimation(static_cast<Acting>(26));
    EXPECT_EQ(static_cast<int>(m.acts->Acting), 26);  // stored, plays nothing
    EXPECT_EQ(m.animator->CurrentState(), "walk");
}

TEST(HumanoidAnimation, AOneShotClipsEndReturnsToIdle) {
    Model m;
    m.acts->Hurt();
    // 29 ticks of 1/60 s reach about 0.483 s, just short of the 0.5 s clip. The 30th reaches its
    // end, whose event brings back idle.
    for (int i = 0; i < 29; ++i) m.scene.Tick(kDt);
    EXPECT_EQ(m.animator->CurrentState(), "hurt");
    m.scene.Tick(kDt);
    EXPECT_EQ(m.animator->CurrentState(), "idle");
    EXPECT_EQ(m.acts->Acting, Acting::Idle);
    // Animation events can also ask for an act by name: a known one plays and answers true, an
    // unknown one answers false.
    EXPECT_TRUE(m.acts->OnAnimationEvent("Stab"));
    EXPECT_EQ(m.animator->CurrentState(), "attack-stab");
    EXPECT_FALSE(m.acts->OnAnimationEvent("Fly"));
}

TEST(HumanoidAnimation, ADeadModelPlaysNothingMoreAndKeepsItsAct) {
    Model m;
    m.acts->Die();
    EXPECT_FALSE(m.acts->IsDead);  // dying only plays the state
    EXPECT_EQ(m.animator->CurrentState(), "die");
    // Set by hand, because Die leaves the flag alone; from here on requests are ignored.
    m.acts->IsDead = true;
    m.acts->Hurt();
    // Called directly, as the clip's end event would do. On a living model this returns to idle.
    m.acts->PlayAnimationComplete();
    EXPECT_EQ(m.animator->CurrentState(), "die");
    EXPECT_EQ(m.acts->Acting, Acting::Die);
}

TEST(CharacterAnimationLink, AFightersEventsPlayTheActsOfItsShownModel) {
    Platform::Scene scene;
    Testing::Fighter f = Testing::BuildFighter(scene, {});
    std::vector<Platform::Animator*> animators;
    // Every type's model gets its own animator and acts, though only the first is shown at the
    // start.
    for (Platform::GameObject* model : f.typeModels) {
        animators.push_back(model->AddComponent<Platform::Animator>());
        GiveStates(*animators.back());
        model->AddComponent<HumanoidAnimation>();
    }
    f.object->AddComponent<CharacterAnimationLink>();
    f.character->Init();
    scene.Tick(kDt);
    EXPECT_EQ(animators[0]->CurrentState(), "idle");
    EXPECT_EQ(animators[1]->CurrentState(), "");  // hidden: not started yet

    // Raised on the fighter, not on the model: the link has to carry it to the shown model as a
    // swing.
    f.character->attackBefore.Raise();
    EXPECT_EQ(animators[0]->CurrentState(), "attack-swing");
    f.health->Damage(0, DamageType::Missed);
    EXPECT_EQ(animators[0]->CurrentState(), "attack-swing");  // a miss does not hurt
    f.health->Damage(5, DamageType::Normal);
    EXPECT_EQ(animators[0]->CurrentState(), "hurt");

    // The picked type's model takes the acts.
    f.character->ChangeType(1);
    // The newly shown model's animator had no state while hidden; this tick lets it start in idle.
    scene.Tick(kDt);
    EXPECT_EQ(animators[1]->CurrentState(), "idle");
    // A deadly hit has to end on die rather than hurt. Unlike a bare call of Die, death through
    // the health also sets IsDead.
    f.health->Damage(1000, DamageType::Normal);
    EXPECT_EQ(animators[1]->CurrentState(), "die");
    auto* dead = f.typeModels[1]->GetComponent<CharacterAnimation>();
    EXPECT_TRUE(dead->IsDead);
    f.character->attackBefore.Raise();
    EXPECT_EQ(animators[1]->CurrentState(), "die");

    // The flag has to be cleared for idle to play, since a dead model ignores requests.
    f.character->BattleStart.Raise();  // the next battle
    EXPECT_FALSE(dead->IsDead);
    EXPECT_EQ(animators[1]->CurrentState(), "idle");
}

}  // namespace
}  // namespace Velk::Engine
