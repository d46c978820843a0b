/*
 * Runs one scene tick with a participant in the stages under test, each appending its name to a
 * shared journal, so the journal's order is the order of the stages.
 */
#include "platform/scene.hpp"
#include "platform/tasks.hpp"
#include "platform/tween.hpp"

#include <gtest/gtest.h>

#include <string>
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
    scene.SetStageHook(FrameStage::Physics, [&] { j.push_back("physics"); });
    scene.SetStageHook(FrameStage::Input, [&] { j.push_back("input"); });
    scene.SetStageHook(FrameStage::Render, [&] { j.push_back("render"); });
    GameObject* o = scene.CreateObject("O");
    // The journal pointer can be set after AddComponent returns because Start does not run until
    // the tick.
    o->AddComponent<Steps>()->j = &j;

    auto waiter = [&]() -> Task<> {
        co_await Tasks::NextFrame();
        j.push_back("task");
    };
    waiter().Forget();
    float x = 0;
    Tweens::Float(scene, nullptr, [&] { return x; }, [&](float v) {
        x = v;
        j.push_back("tween");
    }, 1.f, 10.f);
    // Destruction is deferred: the object still gets its start, update and late update in the
    // coming tick, and OnDestroy follows them.
    scene.Destroy(o);

    scene.Tick(0.25f);
    EXPECT_EQ(j, (Journal{"physics", "input", "start", "update", "task", "tween", "late", "destroy", "render"}));
}
