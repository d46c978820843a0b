/*
 * Steps tweens through a Scene's ticks and compares the target's position, rotation or text with
 * values worked out by hand. A tween advances with the frame delta, shapes its progress with an
 * ease and writes the result to its target; its handle can pause it, kill it or tell whether it is
 * still active. Most tests choose a linear ease, so that half the time means half the way. The
 * last test covers InlineFunction, a move-friendly holder for closures, and needs no scene.
 */
#include "platform/core/tween.hpp"

#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Platform;

namespace {
// Member order matters: `object` is created from `scene`, and `t` refers into `object`, so each
// must be initialised after the one it uses. `t` is valid only while the object lives.
struct TweenFixture : ::testing::Test {
    Scene scene;
    GameObject* object = scene.CreateObject("Target");
    Transform& t = object->transform();
};
}  // namespace

TEST(Ease, CurvesMeetTheirEndsAndShapes) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // Out-quad at 0.5 is 1 - 0.5² = 0.75. In-out-quad joins two halves: 2 · 0.25² = 0.125 at a
    // quarter, and 1 - 2 · 0.25² = 0.875 at three quarters.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-6) << int(c.ease);
    for (Ease e : {Ease::OutQuad, Ease::InQuad, Ease::InOutQuad, Ease::InOutSine, Ease::Linear}) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    }
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadAndTheEndIsExact) {
    TweenHandle h = Tweens::MoveX(t, 8, 1);
    EXPECT_TRUE(h.IsActive());
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 6);  // out-quad at half time: 3/4 of the way
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 8);
    EXPECT_FALSE(h.IsActive());
}

// As with delays: a tween begun inside frame F first counts the delta of frame F+1, whether it
// was begun from an Update or from a task resumed in that frame.
TEST_F(TweenFixture, ATweenBegunInsideAFrameDoesNotCountThatFrame) {
    struct Mover : Component {
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            Tweens::MoveX(transform(), 10, 1).SetEase(Ease::Linear);
        }
    };
    object->AddComponent<Mover>();
    GameObject* other = scene.CreateObject("Other");
    // Captures nothing and takes the target as a parameter, which is kept in the coroutine frame,
    // so resuming does not depend on the closure.
    auto moveAfterAFrame = [](Transform& target) -> Task<> {
        co_await Tasks::NextFrame();
        Tweens::MoveX(target, 10, 1).SetEase(Ease::Linear);
    };
    moveAfterAFrame(other->transform()).Forget();

    scene.Tick(0.5f);  // Mover's tween begins; the task resumes and begins its tween
    EXPECT_FLOAT_EQ(t.Position().x, 0);
    EXPECT_FLOAT_EQ(other->transform().Position().x, 0);
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 5);
    EXPECT_FLOAT_EQ(other->transform().Position().x, 5);
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 10);
}

TEST_F(TweenFixture, DelayScaledAndUnscaled) {
    // The delay runs on the tween's own clock, here the scaled one.
    Tweens::MoveX(t, 4, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    GameObject* other = scene.CreateObject("Other");
    Tweens::MoveX(other->transform(), 4, 1).SetEase(Ease::Linear).SetUpdate(TimeKind::Unscaled);
    scene.clock().SetTimeScale(0.5f);
    scene.Tick(1);  // scaled 0.5: the delay is just used up
    EXPECT_FLOAT_EQ(t.Position().x, 0);
    EXPECT_FLOAT_EQ(other->transform().Position().x, 4);
    // Adds another 0.5 scaled seconds, now all spent moving: half of 4 is 2.
    scene.Tick(1);
    EXPECT_FLOAT_EQ(t.Position().x, 2);
}

TEST_F(TweenFixture, StartValueIsTakenWhenTheTweenBegins) {
    Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    t.SetPosition({6, 0, 0});  // moved before the delay ends
    scene.Tick(0.5f);
    scene.Tick(0.5f);
    // Half way from 6 to 10. A start taken when the tween was created would have been 0 and given
    // 5.
    EXPECT_FLOAT_EQ(t.Position().x, 8);
}

TEST_F(TweenFixture, AdditiveMovesAddUpWhenTheyOverlap) {
    // Each MoveBy adds its own progress to the position instead of setting it, so overlapping ones
    // don't overwrite each other. At half time x is 4/2 - 1/2 = 1.5, and at the end 4 - 1 = 3.
    Tweens::MoveBy(t, {4, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::MoveBy(t, {0, 2, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveBy(t, {-1, 0, 0}, 1).SetEase(Ease::Linear);
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 1.5f);
    EXPECT_FLOAT_EQ(t.Position().y, 2);
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 3);
    // The y move ended a tick earlier and must not be applied again.
    EXPECT_FLOAT_EQ(t.Position().y, 2);
}

TEST_F(TweenFixture, RotationTakesTheShortestWay) {
    t.SetLocalRotation(350);
    Tweens::Rotate(t, 10, 1).SetEase(Ease::Linear);
    scene.Tick(0.5f);
    // From 350 to 10 the short way is +20 degrees, so half way is 360. The running value is not
    // wrapped.
    EXPECT_FLOAT_EQ(t.LocalRotation(), 360);  // through 0, not back through 180
    scene.Tick(0.5f);
    // The end is set to the angle asked for, 10, not to the equivalent 370 that the running sum
    // would reach.
    EXPECT_FLOAT_EQ(t.LocalRotation(), 10);
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
    int completions = 0;
    TweenHandle a = Tweens::MoveX(t, 5, 1).OnComplete([&] { ++completions; });
    scene.Tick(0.25f);
    // Kill(true) jumps to the end value and runs the completion before it returns.
    a.Kill(true);
    EXPECT_FLOAT_EQ(t.Position().x, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    a.Kill(true);  // already dead: nothing runs again
    EXPECT_EQ(completions, 1);

    TweenHandle b = Tweens::MoveX(t, 9, 1).OnComplete([&] { ++completions; });
    scene.Tick(0.25f);
    float at = t.Position().x;
    // A plain kill leaves the target where it stands, between 5 and 9, and runs no completion.
    b.Kill();
    scene.Tick(1);
    EXPECT_FLOAT_EQ(t.Position().x, at);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, CompletionOfAKilledTweenMayStartAndKillOthersReentrantly) {
    std::vector<int> order;
    // Declared ahead of `first` because that tween's completion assigns to it.
    TweenHandle second;
    TweenHandle third = Tweens::MoveY(t, 3, 1).OnComplete([&] { order.push_back(3); });
    TweenHandle first = Tweens::MoveX(t, 1, 1).OnComplete([&] {
        order.push_back(1);
        third.Kill(true);  // jumps to its end at once, inside this completion
        second = Tweens::MoveX(t, 7, 1).OnComplete([&] { order.push_back(2); });
    });
    first.Kill(true);
    // The 3 follows the 1 directly: the nested Kill ran third's completion before first's had
    // returned.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_FLOAT_EQ(t.Position().y, 3);
    EXPECT_TRUE(second.IsActive());
    // The tween begun inside a completion is a normal one: a full second of ticking finishes it
    // and appends 2.
    scene.Tick(1);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST_F(TweenFixture, IsPlayingFollowsPause) {
    TweenHandle h = Tweens::MoveX(t, 4, 1).SetEase(Ease::Linear);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // Paused time is not made up later: after Play the next half second gives 2, half of the way,
    // not 4.
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 0);
    h.Play();
    scene.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 2);
}

TEST_F(TweenFixture, TweenOfADestroyedTargetStopsWithoutCompleting) {
    int completions = 0;
    TweenHandle h = Tweens::MoveX(t, 4, 1).OnComplete([&] { ++completions; });
    scene.Tick(0.25f);
    scene.Destroy(object);
    // The tween ends in a tick after its target is destroyed, without writing to the target or
    // completing.
    scene.Tick(0.25f);
    EXPECT_FALSE(h.IsActive());
    scene.Tick(1);
    // Even asking for completion does nothing once the tween is inactive.
    h.Kill(true);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(scene.tweens().Active(), 0);
}

TEST_F(TweenFixture, TypingRevealsWholeCodePoints) {
    std::string shown;
    // Linear ease matters to the count: at half time it shows 2 of the 4 characters, where the
    // default out-quad would have reached 3.
    Tweens::Typing(
        scene, nullptr, [&](const std::string& s) { shown = s; }, "青羽山!", 1)
        .SetEase(Ease::Linear);
    scene.Tick(0.5f);
    // Each of these characters takes 3 bytes, so progress measured in bytes could cut one in the
    // middle.
    EXPECT_EQ(shown, "青羽");
    scene.Tick(0.5f);
    EXPECT_EQ(shown, "青羽山!");
}

TEST_F(TweenFixture, RichTypingSkipsTagsAndKeepsThemBalanced) {
    std::string shown;
    // Six visible characters; the tags take no time.
    Tweens::Typing(
        scene, nullptr, [&](const std::string& s) { shown = s; }, "赢：<color=#00FF00>12</color>分!", 1, true)
        .SetEase(Ease::Linear);
    scene.Tick(0.25f);
    // A quarter of 6 visible characters is 1.5, rounded down to 1.
    EXPECT_EQ(shown, "赢");
    scene.Tick(0.25f);
    // Three visible characters end inside the coloured part, so the closing tag is added early to
    // keep the text well formed.
    EXPECT_EQ(shown, "赢：<color=#00FF00>1</color>");
    scene.Tick(0.5f);
    EXPECT_EQ(shown, "赢：<color=#00FF00>12</color>分!");
}

// Finished tweens are reused for new ones only once no handle holds them: a kept handle stays
// inactive, and the new tweens run as if fresh.
TEST_F(TweenFixture, AHeldFinishedTweenIsNeverReused) {
    TweenHandle held = Tweens::MoveX(t, 1, 0.25f);
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    ASSERT_FALSE(held.IsActive());
    int completions = 0;
    for (int i = 0; i < 4; ++i) {
        // The returned handle is dropped at once, so these tweens, unlike `held`, may be reused by
        // later rounds.
        Tweens::MoveY(t, float(i + 1), 0.25f).OnComplete([&] { ++completions; });
        scene.Tick(0.25f);
        scene.Tick(0.25f);
        EXPECT_FLOAT_EQ(t.Position().y, float(i + 1));
        EXPECT_FALSE(held.IsActive()) << i;
    }
    // One completion per round: a reused tween neither keeps an old callback nor runs its own
    // twice.
    EXPECT_EQ(completions, 4);
    EXPECT_FLOAT_EQ(t.Position().x, 1);
}

// Small closures are held inline, large ones on the heap; either way each is called through its
// moves and destroyed exactly once, and an empty std::function makes an empty one.
TEST(InlineFunction, HoldsSmallAndLargeClosuresThroughMoves) {
    // The shared count reveals how many closures are alive: each holds one copy of `token`.
    auto token = std::make_shared<int>(7);
    {
        struct Big {
            char pad[200] = {};
        };
        InlineFunction<int(int)> small = [token](int x) { return *token + x; };
        // The 200-byte pad makes this closure large. It is zero-filled, so `pad[0]` adds nothing
        // to the result: 7 + 2 = 9.
        InlineFunction<int(int)> large = [token, big = Big{}](int x) { return *token + x + big.pad[0]; };
        EXPECT_EQ(token.use_count(), 3);
        InlineFunction<int(int)> movedSmall = std::move(small);
        InlineFunction<int(int)> movedLarge;
        movedLarge = std::move(large);
        EXPECT_FALSE(small);
        EXPECT_FALSE(large);
        EXPECT_EQ(movedSmall(1), 8);
        EXPECT_EQ(movedLarge(2), 9);
        // Still the local plus two closures: the moves neither leaked nor duplicated a copy, and
        // the emptied sources hold none.
        EXPECT_EQ(token.use_count(), 3);
        // Assigning nullptr destroys the held closure right away and releases its token.
        movedSmall = nullptr;
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);

    std::function<void()> none;
    // Wrapping an empty std::function as an ordinary callable would look non-empty here and throw
    // std::bad_function_call when called.
    InlineFunction<void()> fromNone = none;
    EXPECT_FALSE(fromNone);
    int calls = 0;
    std::function<void()> some = [&calls] { ++calls; };
    InlineFunction<void()> fromSome = some;
    fromSome();
    EXPECT_EQ(calls, 1);
}
