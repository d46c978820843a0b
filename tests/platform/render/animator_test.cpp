// Named states: played by name at once, clips posing children over scaled time, one-shot clips
// holding their end, loops wrapping, and clip events calling operations by name.
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/render/animator.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Platform {
namespace {

// At this step 15 frames are 0.25 s and 30 frames are 0.5 s, the times the clips below are built
// around.
constexpr float kDt = 1.f / 60;

// Plays the part of game code that receives clip events. With replayWith set, it changes the
// animator's state from inside the event call, while the animator is still going through the old
// clip's events.
struct Listener : Component, AnimationEventReceiver {
    std::vector<std::string> heard;
    Animator* replayWith = nullptr;  // plays "idle" when it hears "Back"
    bool OnAnimationEvent(std::string_view name) override {
        // The name is noted before Play runs, so "Back" is on the list even when it switches the
        // state.
        heard.emplace_back(name);
        if (name == "Back" && replayWith) replayWith->Play("idle");
        return true;
    }
};

AnimationCurve Line(float t0, float v0, float t1, float v1) { return {{{t0, v0}, {t1, v1}}}; }

// Members are built in order: the model, then Body and Arm below it, then the components. Curve
// paths start at the animator's object, so "Body/Arm" is the arm and "" the model itself.
struct Rig {
    Scene scene;
    GameObject* model = scene.CreateObject("Model");
    GameObject* arm = scene.CreateObject("Arm", scene.CreateObject("Body", model));
    Animator* animator = model->AddComponent<Animator>();
    Listener* listener = model->AddComponent<Listener>();

    Rig() {
        // "Missing/Child" names no object, and the clip's other curves must pose the arm all the
        // same. "Back" and "AfterBack" share the time 0.5, so their order in the list decides
        // which is called first.
        animator->states = {
            {"idle",
             {.length = 1,
              .loop = true,
              .curves = {{"", AnimatedChannel::Y, Line(0, 0, 1, 1)}},
              .events = {{0, "Breathe"}}}},
            {"attack-swing",
             {.length = 0.5f,
              .loop = false,
              .curves = {{"Body/Arm", AnimatedChannel::Rotation, Line(0, 0, 0.5f, -90)},
                         {"Body/Arm", AnimatedChannel::ScaleX, Line(0, 1, 0.5f, 2)},
                         {"Missing/Child", AnimatedChannel::X, Line(0, 5, 1, 5)}},
              .events = {{0.25f, "Hit"}, {0.5f, "Back"}, {0.5f, "AfterBack"}}}},
        };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
};

TEST(Animator, AStatePlaysByNameAtOnceAndAOneShotClipHoldsItsEnd) {
    Rig r;
    // Having states is not enough to start one; the current state stays empty until Play.
    r.scene.Tick(kDt);
    EXPECT_EQ(r.animator->CurrentState(), "");
    r.animator->Play("attack-swing");
    EXPECT_EQ(r.animator->CurrentState(), "attack-swing");
    EXPECT_EQ(r.arm->transform().LocalScale().x, 1.f);  // its first frame is posed at once
    // Half of the 0.5 s clip has run, so the rotation is halfway from 0 to -90 and the scale
    // halfway from 1 to 2.
    r.Run(15);                                          // 0.25 s
    EXPECT_NEAR(r.arm->transform().LocalRotation(), -45, 0.01f);
    EXPECT_NEAR(r.arm->transform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"Hit"}));
    // That makes 0.75 s in all, well past the end. The time stops at exactly the clip's length,
    // which is why it can be compared without a tolerance.
    r.Run(30);
    EXPECT_NEAR(r.arm->transform().LocalRotation(), -90, 1e-4f);
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"Hit", "Back", "AfterBack"}));  // the end fires once
    EXPECT_EQ(r.animator->CurrentTime(), 0.5f);

    // Time is scaled game time.
    r.animator->Play("attack-swing");
    // Playing the current state again has started it over, so the arm went from -90 back to 0.
    // With the scale at zero, 30 ticks must leave it there.
    r.scene.clock().SetTimeScale(0);
    r.Run(30);
    EXPECT_EQ(r.arm->transform().LocalRotation(), 0.f);
}

TEST(Animator, ALoopStartsOverAndItsEventsFireEveryRound) {
    Rig r;
    r.animator->Play("idle");
    r.Run(30);
    EXPECT_NEAR(r.model->transform().LocalPosition().y, 0.5f, 1e-4f);
    r.Run(45);  // 1.25 s
    EXPECT_NEAR(r.model->transform().LocalPosition().y, 0.25f, 1e-3f);
    EXPECT_NEAR(r.animator->CurrentTime(), 0.25f, 1e-3f);
    // One entry after 1.25 s means that Play itself does not fire an event at time 0; wrapping
    // round does.
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"Breathe"}));  // the start of the second round
}

TEST(Animator, AnEventThatPlaysAnotherStateEndsTheOldClipsEvents) {
    Rig r;
    r.listener->replayWith = r.animator;
    r.animator->Play("attack-swing");
    // The end is at frame 30, and one more frame allows for rounding in the summed time. "Back"
    // starts "idle" there, so "AfterBack" must be dropped although it was due at the same moment.
    r.Run(31);
    EXPECT_EQ(r.animator->CurrentState(), "idle");
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"Hit", "Back"}));
}

TEST(Animator, AnUnknownStateIsLoggedAndChangesNothing) {
    Rig r;
    r.animator->Play("attack-swing");
    Log::Capture log;
    r.animator->Play("slide-down");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "slide-down"));
    EXPECT_EQ(r.animator->CurrentState(), "attack-swing");
    // A flag needs no declaration before it is set, and one that was not set reads false.
    r.animator->SetBool("Pressed", true);
    EXPECT_TRUE(r.animator->GetBool("Pressed"));
    EXPECT_FALSE(r.animator->GetBool("Other"));
}

TEST(Animator, StatesAreDataThatACopyKeeps) {
    Rig r;
    Scene other;
    // The copy goes into a second scene, so its states have to come from the component's data and
    // not from the first scene.
    GameObject* copy = Assets::Instantiate(*r.model, other);
    ASSERT_NE(copy, nullptr);
    const auto& states = copy->GetComponent<Animator>()->states;
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].name, "attack-swing");
    EXPECT_EQ(states[1].clip.events[2].functionName, "AfterBack");
    EXPECT_EQ(states[1].clip.curves[0].path, "Body/Arm");
    EXPECT_EQ(states[1].clip.curves[1].channel, AnimatedChannel::ScaleX);
    EXPECT_EQ(states[0].clip.loop, true);
    const Json written = Assets::Write(*copy);
    // dump() without arguments writes compact JSON, so there is no space after the colon in the
    // text searched for.
    EXPECT_NE(written.dump().find("\"functionName\":\"Hit\""), std::string::npos);
}

}  // namespace
}  // namespace Platform
