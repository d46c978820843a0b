/*
 * Drives whole frames with Scene::Tick and checks what runs in them, in which order, and what
 * happens when a callback throws. The test components write to journals or counters that live in
 * the test, through pointers that must be set before the tick that uses them. The test then
 * compares what was written with the exact sequence or count expected, clearing the journal first
 * where only a later frame matters.
 */
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"
#include "platform/core/tween.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Platform;

// One frame runs: pointer input, start, update, tasks, tweens, late update, destruction, render.
TEST(FrameOrder, StagesRunInTheFixedOrder) {
    using Journal = std::vector<std::string>;
    Journal j;
    struct Steps : Component {
        Journal* j;
        void Start() override { j->push_back("start"); }
        void Update() override { j->push_back("update"); }
        void LateUpdate() override { j->push_back("late"); }
        void OnDestroy() override { j->push_back("destroy"); }
    };
    Scene scene;
    // The three hooks bracket the component steps: physics and input come before start, and render
    // comes after destruction.
    scene.SetStageHook(FrameStage::Physics, [&] { j.push_back("physics"); });
    scene.SetStageHook(FrameStage::Input, [&] { j.push_back("input"); });
    scene.SetStageHook(FrameStage::Render, [&] { j.push_back("render"); });
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<Steps>()->j = &j;

    auto waiter = [&]() -> Task<> {
        // The coroutine was begun before the tick, so the coming frame already counts as its next
        // one and "task" lands in that frame's journal.
        co_await Tasks::NextFrame();
        j.push_back("task");
    };
    waiter().Forget();
    float x = 0;
    Tweens::Float(
        scene, nullptr, [&] { return x; },
        [&](float v) {
            x = v;
            j.push_back("tween");
        },
        1.f, 10.f);
    // Asked for before the tick, yet the object still gets its start, update and late update: the
    // request only takes effect at the destruction stage.
    scene.Destroy(o);

    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"physics", "input", "start", "update", "task", "tween", "late", "destroy", "render"}));
}

// Exceptions of any type stay inside the callback that threw them; the frame goes on.
TEST(FrameOrder, AnyThrownValueIsLoggedAndTheFrameGoesOn) {
    // Counts late updates because that step comes after the input hook, tasks and tweens, so a
    // count of 1 shows that the frame got past the throwing callback.
    struct Late : Component {
        int* runs;
        void LateUpdate() override { ++*runs; }
    };
    enum class Site { StageHook, TweenStep, TweenCompletion, WaitCondition, KillWithCompletion };
    struct Case {
        Site site;
        const char* logged;
    };
    // Finishing by itself and being killed with completion both run the completion callback, so
    // those two rows expect the same log text.
    const Case cases[] = {
        {Site::StageHook, "frame stage"},
        {Site::TweenStep, "tween failed"},
        {Site::TweenCompletion, "tween completion"},
        {Site::WaitCondition, "wait condition"},
        {Site::KillWithCompletion, "tween completion"},
    };
    for (const auto& c : cases) {
        Scene scene;
        Log::Capture capture;
        int lateRuns = 0;
        scene.CreateObject("L")->AddComponent<Late>()->runs = &lateRuns;
        TweenHandle killed;
        auto waiter = []() -> Task<> {
            bool first = true;
            // The first check answers false, which makes the coroutine wait; the next one, made by
            // the frame, throws. The flag lives in the coroutine's own frame, so the reference to
            // it stays valid while it is suspended.
            auto condition = [&first] {
                if (std::exchange(first, false)) return false;
                throw 7;
            };
            co_await Tasks::WaitUntil(condition);
        };
        auto zero = [] { return 0.f; };
        auto ignore = [](float) {};
        switch (c.site) {
            case Site::StageHook:
                // An int is thrown because it does not derive from std::exception, so a handler
                // for that type alone would let it through.
                scene.SetStageHook(FrameStage::Input, [] { throw 7; });
                break;
            case Site::TweenStep:
                Tweens::Float(
                    scene, nullptr, zero, [](float) { throw 7; }, 1, 1);
                break;
            case Site::TweenCompletion:
                Tweens::Float(scene, nullptr, zero, ignore, 1, 0).OnComplete([] { throw 7; });
                break;
            case Site::WaitCondition:
                waiter().Forget();
                break;
            case Site::KillWithCompletion:
                // This tween is still running after the 0.25 tick, so its completion callback
                // first runs in the Kill(true) below, outside any frame.
                killed = Tweens::Float(scene, nullptr, zero, ignore, 1, 1).OnComplete([] { throw 7; });
                break;
        }
        EXPECT_NO_THROW(scene.Tick(0.25f)) << int(c.site);
        if (c.site == Site::KillWithCompletion) {
            EXPECT_NO_THROW(killed.Kill(true));
        }
        EXPECT_EQ(lateRuns, 1) << int(c.site);
        EXPECT_TRUE(capture.Contains(Log::Level::Error, c.logged)) << int(c.site);
    }
}

// The frame calls only the steps a component's type overrides, found through the whole chain of
// bases; the rest still count as started, and a component made without its type known gets every
// step.
TEST(FrameOrder, OnlyOverriddenStepsAreCalledAndInheritedOnesCount) {
    struct Counts {
        int start = 0, update = 0, late = 0;
    };
    struct UpdatesOnly : Component {
        Counts* c = nullptr;
        void Update() override { ++c->update; }
    };
    // Overrides nothing itself, so its update is only found by looking at its base.
    struct InheritsUpdate : UpdatesOnly {};
    class HiddenUpdate : public Component {
    public:
        Counts* c = nullptr;

    protected:
        // Being protected, this override cannot be named from outside the class, yet it must still
        // be detected.
        void Update() override { ++c->update; }
    };
    struct StartsAndLate : Component {
        Counts* c = nullptr;
        void Start() override { ++c->start; }
        void LateUpdate() override { ++c->late; }
    };
    Scene scene;
    Counts a, b, d, e, h;
    GameObject* o = scene.CreateObject("O");
    o->AddComponent<UpdatesOnly>()->c = &a;
    o->AddComponent<InheritsUpdate>()->c = &b;
    o->AddComponent<HiddenUpdate>()->c = &h;
    StartsAndLate* s = o->AddComponent<StartsAndLate>();
    s->c = &d;
    Component* plain = o->AddComponent<Component>();
    // Attach receives a finished component instead of building one from a type argument. The raw
    // pointer is taken before the move, which leaves the unique_ptr null.
    auto attached = std::make_unique<InheritsUpdate>();
    attached->c = &e;
    InheritsUpdate* unknown = attached.get();
    o->Attach(std::move(attached));

    for (int i = 0; i < 3; ++i) scene.Tick(0.1f);
    EXPECT_EQ(a.update, 3);
    EXPECT_EQ(b.update, 3);
    EXPECT_EQ(d.start, 1);
    EXPECT_EQ(d.late, 3);
    EXPECT_EQ(d.update, 0);
    EXPECT_EQ(e.update, 3);
    EXPECT_EQ(h.update, 3) << "an override declared protected";
    // This component overrides no step, so HasStarted is the only trace that the frame counted it
    // as started.
    EXPECT_TRUE(plain->HasStarted());
    EXPECT_TRUE(unknown->HasStarted());

    // A component added during a frame starts and updates from the next one, as before.
    struct Adder : Component {
        Counts* c = nullptr;
        bool added = false;
        void Update() override {
            // Without this guard each update would add one more component, and the count below
            // would no longer be one per frame.
            if (added) return;
            added = true;
            gameObject().AddComponent<UpdatesOnly>()->c = c;
        }
    };
    Counts late;
    o->AddComponent<Adder>()->c = &late;
    scene.Tick(0.1f);
    EXPECT_EQ(late.update, 0);
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(late.update, 2);
}

// A component that turned its updates off is passed by, in order with the others when it turns
// them on again: before the update step (from the input stage) it steps in that same frame;
// from another component's update, in the next one.
TEST(FrameOrder, UpdatesTurnedOffArePassedByAndComeBackInTheirPlace) {
    std::vector<std::string> j;
    struct Stepper : Component {
        std::vector<std::string>* j = nullptr;
        std::string name;
        Component* wake = nullptr;  // turned on from this one's update
        void Update() override {
            j->push_back(name);
            if (wake) wake->SetUpdating(true);
        }
        void LateUpdate() override { j->push_back(name + "-late"); }
    };
    Scene scene;
    GameObject* o = scene.CreateObject("O");
    auto* a = o->AddComponent<Stepper>();
    auto* b = o->AddComponent<Stepper>();
    auto* c = o->AddComponent<Stepper>();
    a->j = b->j = c->j = &j;
    a->name = "a", b->name = "b", c->name = "c";
    scene.Tick(0.1f);
    j.clear();

    // Turning updates off also holds back the late update: neither "b" nor "b-late" is in the next
    // journal.
    b->SetUpdating(false);
    EXPECT_FALSE(b->IsUpdating());
    scene.Tick(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"a", "c", "a-late", "c-late"}));

    j.clear();
    // The hook runs ahead of the update step, so b steps in this frame, between a and c and not at
    // the end.
    scene.SetStageHook(FrameStage::Input, [&] { b->SetUpdating(true); });
    scene.Tick(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"a", "b", "c", "a-late", "b-late", "c-late"}));

    // An empty function clears the hook, which would otherwise turn b on again in each frame.
    scene.SetStageHook(FrameStage::Input, {});
    a->SetUpdating(false);
    // a stands before c, so its turn has passed when c wakes it. Its late update waits for the
    // next frame too, although that step has not begun yet.
    c->wake = a;
    j.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"b", "c", "b-late", "c-late"})) << "on from an update: the next frame";
    j.clear();
    scene.Tick(0.1f);
    EXPECT_EQ(j, (std::vector<std::string>{"a", "b", "c", "a-late", "b-late", "c-late"}));
}
