/*
 * Runs coroutine tasks against a Scene whose frames are ticked by hand, and checks in which frame
 * each one resumes. A task runs at once up to its first wait; after that only Scene::Tick moves it
 * on, so each test creates its Scene before starting a task. Most chains are detached with Forget
 * and report back through locals captured by reference. Frame lengths are 0.125, 0.25 or 0.5 s,
 * which floats hold exactly, so sums of them hit a delay's end without rounding error.
 */
#include "platform/core/tasks.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {
// Holds `done` by reference across the wait, so the caller's bool must outlive the resumption.
Task<> DelayThenMark(double ms, bool& done, TimeKind kind = TimeKind::Scaled) {
    co_await Tasks::Delay(ms, kind);
    done = true;
}

// Frames ticked (at dt) until `done`, up to a limit.
int FramesUntil(Scene& scene, float dt, const bool& done, int limit = 1000) {
    // Counts from 1, so the result is the number of ticks made; -1 means the limit ran out first.
    for (int i = 1; i <= limit; ++i) {
        scene.Tick(dt);
        if (done) return i;
    }
    return -1;
}
}  // namespace

TEST(Tasks, StartsEagerlyAndRunsToItsFirstWait) {
    Scene scene;
    std::vector<int> steps;
    // A coroutine lambda's captures live in the closure object, not in the coroutine frame.
    // Keeping the closure in a named local keeps them valid when the body resumes in a later Tick.
    auto body = [&]() -> Task<> {
        steps.push_back(1);
        co_await Tasks::NextFrame();
        steps.push_back(2);
    };
    Task<> t = body();
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_FALSE(t.IsDone());
    scene.Tick(0.25f);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.IsDone());
}

TEST(Tasks, DelayCompletesInTheFirstLaterFrameThatReachesIt) {
    struct Case {
        double ms;
        float dt;
        int frames;  // frames after the one it began in
    };
    // For 2100 ms at 125 ms a frame, 16 frames give 2000 and the 17th gives 2125, so it ends in
    // frame 17.
    const Case cases[] = {
        {1000, 0.25f, 4},                   // exactly reached on the 4th frame
        {900, 0.25f, 4},                    // passed during the 4th frame
        {250, 0.25f, 1},    {0, 0.25f, 1},  // never in the frame it began in
        {2100, 0.125f, 17},
    };
    for (const auto& c : cases) {
        Scene scene;
        bool done = false;
        DelayThenMark(c.ms, done).Forget();
        EXPECT_FALSE(done);
        EXPECT_EQ(FramesUntil(scene, c.dt, done), c.frames) << c.ms << " ms at dt " << c.dt;
    }
}

TEST(Tasks, DelayBegunInsideAFrameDoesNotCountThatFrame) {
    struct Starter : Component {
        bool* done;
        bool started = false;
        void Update() override {
            // Update runs every frame; without this guard each frame would begin another delay.
            if (started) return;
            started = true;
            DelayThenMark(500, *done).Forget();
        }
    };
    Scene scene;
    bool done = false;
    scene.CreateObject("S")->AddComponent<Starter>()->done = &done;
    EXPECT_EQ(FramesUntil(scene, 0.25f, done), 3);  // begins in frame 1, counts frames 2 and 3
}

TEST(Tasks, TimeScaleZeroFreezesScaledDelaysOnly) {
    Scene scene;
    scene.clock().SetTimeScale(0);
    bool scaled = false, unscaled = false;
    DelayThenMark(500, scaled).Forget();
    DelayThenMark(500, unscaled, TimeKind::Unscaled).Forget();
    // Ten ticks make 2.5 s of real time, well past 500 ms, while the scaled clock gains nothing.
    for (int i = 0; i < 10; ++i) scene.Tick(0.25f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);

    // At scale 2 a scaled delay runs twice as fast.
    scene.clock().SetTimeScale(2);
    // One 0.25 s tick at scale 2 adds 500 scaled ms, the whole delay. None of the frozen frames
    // counted towards it.
    EXPECT_EQ(FramesUntil(scene, 0.25f, scaled), 1);
}

TEST(Tasks, WaitsDueInTheSameFrameResumeInTheOrderTheyBegan) {
    Scene scene;
    std::vector<std::string> order;
    auto waiter = [&](std::string name, double ms) -> Task<> {
        co_await Tasks::Delay(ms);
        order.push_back(name);
    };
    waiter("long-first", 500).Forget();
    waiter("short-second", 250).Forget();
    waiter("frame-third", 0).Forget();
    // One tick makes all three due, though their delays differ. Order follows when each wait
    // began, not which would have run out first.
    scene.Tick(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"long-first", "short-second", "frame-third"}));
}

TEST(Tasks, AwaitsOtherTasksAndTheirResults) {
    Scene scene;
    auto inner = []() -> Task<int> {
        co_await Tasks::Delay(250);
        co_return 42;
    };
    int got = 0;
    auto outer = [&]() -> Task<> { got = co_await inner(); };
    outer().Forget();
    EXPECT_EQ(got, 0);
    // The inner delay ends in this tick and the outer task resumes within the same tick, so no
    // extra frame is spent per level of awaiting.
    scene.Tick(0.25f);
    EXPECT_EQ(got, 42);

    // An already finished task is awaited without suspending.
    auto ready = []() -> Task<int> { co_return 7; };
    auto sync = [&]() -> Task<> { got = co_await ready(); };
    sync().Forget();
    EXPECT_EQ(got, 7);
}

TEST(Tasks, AFailureIsLoggedAndEndsThatChainOnly) {
    Scene scene;
    // Collects log output so that the error can be counted below.
    Log::Capture capture;
    bool otherDone = false, afterFailure = false, caught = false;
    auto failing = []() -> Task<int> {
        // Waiting first makes the throw happen inside Tick, after the chain was detached, rather
        // than during the starting call.
        co_await Tasks::NextFrame();
        throw std::runtime_error("chain broke");
    };
    auto chain = [&]() -> Task<> {
        (void)co_await failing();
        afterFailure = true;
    };
    auto catching = [&]() -> Task<> {
        try {
            (void)co_await failing();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    chain().Forget();
    catching().Forget();
    DelayThenMark(500, otherDone).Forget();
    // The first tick raises both failures; the second brings the unrelated delay to its 500 ms,
    // showing that the failures did not stop the frame's other work.
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    EXPECT_FALSE(afterFailure);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(otherDone);
    // Two failures were thrown but one is logged: the exception caught in `catching` never leaves
    // its chain.
    EXPECT_EQ(capture.Count(Log::Level::Error, "chain broke"), 1);
}

TEST(Tasks, WaitUntilChecksOncePerFrame) {
    Scene scene;
    int checks = 0;
    bool flag = false, done = false;
    auto body = [&]() -> Task<> {
        auto ready = [&] {
            ++checks;
            return flag;
        };
        co_await Tasks::WaitUntil(ready);
        done = true;
    };
    body().Forget();
    EXPECT_EQ(checks, 1);  // checked at once
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    // One check at the start plus one for each of the two ticks.
    EXPECT_EQ(checks, 3);
    flag = true;
    scene.Tick(0.25f);
    EXPECT_TRUE(done);
}

TEST(Tasks, DestroyingTheSceneFreesWaitingChains) {
    // Counts live coroutine frames: the Tracker is a local of the coroutine, so its destructor
    // runs only when the frame ends or is destroyed.
    struct Tracker {
        int* alive;
        explicit Tracker(int* a) : alive(a) { ++*alive; }
        ~Tracker() { --*alive; }
    };
    int alive = 0;
    {
        Scene scene;
        auto inner = [&]() -> Task<> {
            Tracker t(&alive);
            co_await Tasks::Delay(10000);
        };
        auto outer = [&]() -> Task<> {
            Tracker t(&alive);
            co_await inner();
        };
        outer().Forget();
        // Both frames are suspended here, outer waiting on inner and inner on a delay that no tick
        // will finish. Only the scene's destruction can bring the count back to 0.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}
