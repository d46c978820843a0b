// The pointer dispatch the event system and the collider pointer share: one receiver kept on the
// scene's input, and events sent to the handlers of an object.
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/input/pointer_dispatch.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {
namespace {

struct Hears {
    virtual ~Hears() = default;
    virtual void Hear(const std::string& what) = 0;
};

struct Listener : Component, Hears {
    std::vector<std::string>* journal = nullptr;
    bool throws = false;
    void Hear(const std::string& what) override {
        if (throws) throw std::runtime_error("no");
        journal->push_back(gameObject().name + ":" + what);
    }
};

constexpr HandlersOf<Hears> kHandlers{"a test handler"};

TEST(InputReceiver, AttachesOnceToTheScenesInputAndFollowsAReplacingOne) {
    Scene scene;
    int heard = 0;
    InputReceiver receiver(ReceiverPriority::kInterface);
    auto count = [&](const PointerEvent&) { return ++heard, true; };
    receiver.Attach(scene, count);  // no input yet: nothing to attach to
    EXPECT_EQ(receiver.input(), nullptr);

    ScriptedInput script;
    auto first = std::make_unique<Input>(scene, script);
    receiver.Attach(scene, count);
    receiver.Attach(scene, count);  // already there: still one receiver
    EXPECT_EQ(receiver.input(), first.get());
    EXPECT_TRUE(first->Dispatch({}));
    EXPECT_EQ(heard, 1);

    {
        Log::Capture log;
        Input second(scene, script);
        receiver.Attach(scene, count);
        EXPECT_EQ(receiver.input(), &second);
        EXPECT_TRUE(second.Dispatch({}));
        EXPECT_EQ(heard, 2);
    }
    // The input it was on is gone and took its receivers with it: Detach touches nothing.
    receiver.Detach(scene);
    EXPECT_EQ(receiver.input(), nullptr);
    receiver.Attach(scene, count);
    EXPECT_EQ(receiver.input(), nullptr);  // the first input is no longer the scene's
}

TEST(InputReceiver, DetachRemovesTheReceiver) {
    Scene scene;
    ScriptedInput script;
    Input input(scene, script);
    InputReceiver receiver(ReceiverPriority::kColliders);
    receiver.Attach(scene, [](const PointerEvent&) { return true; });
    EXPECT_TRUE(input.Dispatch({}));
    receiver.Detach(scene);
    EXPECT_FALSE(input.Dispatch({}));
}

TEST(HandlersOf, TheNearestCarrierUpwardsHearsOnEveryLiveEnabledHandlerDespiteAThrow) {
    Scene scene;
    std::vector<std::string> journal;
    GameObject* root = scene.CreateObject("Root");
    GameObject* middle = scene.CreateObject("Middle", root);
    GameObject* leaf = scene.CreateObject("Leaf", middle);
    EXPECT_EQ(kHandlers.Nearest(leaf), nullptr);

    root->AddComponent<Listener>()->journal = &journal;
    EXPECT_EQ(kHandlers.Nearest(leaf), root);
    auto* thrower = middle->AddComponent<Listener>();
    thrower->throws = true;
    auto* off = middle->AddComponent<Listener>();
    off->journal = &journal;
    off->SetEnabled(false);
    middle->AddComponent<Listener>()->journal = &journal;
    EXPECT_EQ(kHandlers.Nearest(leaf), middle);

    Log::Capture log;
    kHandlers.Send(middle, [](Hears& h) { h.Hear("down"); });
    kHandlers.Send(nullptr, [](Hears& h) { h.Hear("none"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"Middle:down"}));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "a test handler of Middle failed: no"));
}

}  // namespace
}  // namespace Platform
