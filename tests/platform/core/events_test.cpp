#include "platform/core/events.hpp"
#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;

namespace {
// Built by appending: GCC 12 at -O3 reports a false -Wrestrict on "a" + std::to_string(v).
std::string Call(char listener, int value) {
    std::string out(1, listener);
    out += std::to_string(value);
    return out;
}
}  // namespace

TEST(Events, ListenersRunInTheOrderAddedAndRemoveByIdentity) {
    Event<int> e;
    std::vector<std::string> calls;
    ListenerId a = e.Add([&](int v) { calls.push_back(Call('a', v)); });
    e.Add([&](int v) { calls.push_back(Call('b', v)); });
    e.Add([&](int v) { calls.push_back(Call('c', v)); });
    e.Raise(1);
    EXPECT_TRUE(e.Remove(a));
    EXPECT_FALSE(e.Remove(a));
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2", "c2"}));
}

TEST(Events, RaiseWorksOnTheListAsItStoodWhenItBegan) {
    Event<> e;
    std::vector<std::string> calls;
    ListenerId second = 0;
    e.Add([&] {
        calls.push_back("first");
        e.Remove(second);                          // still runs in this raise
        e.Add([&] { calls.push_back("added"); });  // waits for the next raise
    });
    second = e.Add([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Events, ListenerBoundToADestroyedComponentIsSkippedAndDropped) {
    struct Owner : Component {};
    Scene scene;
    Owner* owner = scene.CreateObject("O")->AddComponent<Owner>();
    Event<> e;
    int bound = 0, free = 0;
    e.Add(*owner, [&] { ++bound; });
    e.Add([&] { ++free; });
    e.Raise();
    scene.Destroy(&owner->gameObject());
    scene.Tick(0.25f);
    e.Raise();
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(free, 2);
    EXPECT_EQ(e.Count(), 1);
}

TEST(Events, ConnectionRemovesItsListenerAndSurvivesTheEvent) {
    int calls = 0;
    auto e = std::make_unique<Event<>>();
    {
        Connection c = e->Connect([&] { ++calls; });
        e->Raise();
    }
    e->Raise();
    EXPECT_EQ(calls, 1);

    Connection late = e->Connect([&] { ++calls; });
    e.reset();
    late.Disconnect();  // the event is gone: nothing happens
    EXPECT_FALSE(late.Connected());
}

TEST(Events, AThrowingListenerDoesNotStopTheOthers) {
    Event<> e;
    int after = 0;
    e.Add([] { throw std::runtime_error("listener broke"); });
    e.Add([&] { ++after; });
    Log::Capture capture;
    e.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(Log::Level::Error, "listener broke"));
}

TEST(Events, AListenerMayDestroyTheEventDuringARaise) {
    struct Owner : Component {};
    Scene scene;
    Owner* owner = scene.CreateObject("O")->AddComponent<Owner>();
    auto e = std::make_unique<Event<>>();
    int after = 0;
    e->Add(*owner, [] {});  // dead by the raise: the raise then tidies the list up
    e->Add([&] { e.reset(); });
    e->Add([&] { ++after; });  // in the list as it stood when the raise began
    scene.Destroy(&owner->gameObject());
    scene.Tick(0.25f);
    e->Raise();
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(after, 1);
}

// A raise from inside a listener begins after the removals made so far: it skips them, while the
// outer raise, begun before, still runs them; the list drops them once both have ended.
TEST(Events, ANestedRaiseSkipsWhatWasRemovedBeforeItBegan) {
    Event<int> e;
    std::vector<std::string> calls;
    ListenerId doomed = 0;
    e.Add([&](int depth) {
        calls.push_back(Call('a', depth));
        if (depth > 0) return;
        EXPECT_TRUE(e.Remove(doomed));
        EXPECT_FALSE(e.Remove(doomed)) << "already removed";
        EXPECT_EQ(e.Count(), 1);
        e.Raise(1);
    });
    doomed = e.Add([&](int depth) { calls.push_back(Call('b', depth)); });
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b0"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
    EXPECT_EQ(e.Count(), 1);
}
