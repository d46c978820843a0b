/*
 * Drives Input with scripted frames and with hand-built SDL events, and checks the touches,
 * buttons, keys and pointer events that come out. In the scripted tests a frame is queued on
 * ScriptedInput and a scene tick makes Input read it and dispatch to its receivers. The SDL tests
 * feed HandleEvent, take a frame with NextFrame and, where phases or edges matter, hand it to
 * Input through Apply. Those phases and edges come from comparing a frame with the one before, so
 * the steps within a test depend on their order.
 */
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/core/scene.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr float kDt = 1.f / 60;

using Contacts = std::vector<InputFrame::Contact>;

// Declaration order matters: input is built from scene and script, so it must come after them, and
// it is then destroyed before them.
struct InputTest : testing::Test {
    Scene scene;
    ScriptedInput script;
    Input input{scene, script};

    // One frame with these touches held.
    void Step(Contacts touches) {
        // The frame has to be queued before the tick that consumes it.
        script.Push({.touches = std::move(touches)});
        scene.Tick(kDt);
    }
};

// The part of a Touch that the tests compare; the defaulted equality lets whole vectors be checked
// with one EXPECT_EQ.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> Observed(const Input& input) {
    std::vector<Seen> out;
    for (const Touch& t : input.touches()) out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    return out;
}

}  // namespace

// The steps form one continuous story. The delta is the new position minus the last one: from (10,
// 20) to (15, 18) gives (5, -2). Held touches are listed before ended ones, and an ended touch
// stays in the list for a single frame.
TEST_F(InputTest, TouchPhasesFollowWhatIsHeldFromFrameToFrame) {
    struct Case {
        const char* what;
        Contacts held;
        std::vector<Seen> expected;
    };
    using P = TouchPhase;
    const Case steps[] = {
        {"a finger goes down", {{0, {10, 20}}}, {{0, P::Began, {10, 20}, {0, 0}}}},
        {"it stays still", {{0, {10, 20}}}, {{0, P::Stationary, {10, 20}, {0, 0}}}},
        {"it moves", {{0, {15, 18}}}, {{0, P::Moved, {15, 18}, {5, -2}}}},
        {"a second finger joins",
         {{0, {15, 18}}, {1, {300, 40}}},
         {{0, P::Stationary, {15, 18}, {0, 0}}, {1, P::Began, {300, 40}, {0, 0}}}},
        {"the first lifts: it ends where it was last",
         {{1, {300, 40}}},
         {{1, P::Stationary, {300, 40}, {0, 0}}, {0, P::Ended, {15, 18}, {0, 0}}}},
        {"the second lifts", {}, {{1, P::Ended, {300, 40}, {0, 0}}}},
        {"nothing is held", {}, {}},
        {"a finger id used before begins afresh", {{0, {1, 1}}}, {{0, P::Began, {1, 1}, {0, 0}}}},
    };
    // The same input serves all steps, so a lifted finger's position and phase come from the steps
    // before it; reordering the table changes the expected values.
    for (const Case& c : steps) {
        Step(c.held);
        EXPECT_EQ(Observed(input), c.expected) << c.what;
        EXPECT_EQ(input.touchCount(), int(c.expected.size())) << c.what;
    }
}

// Bit 0 of the held mask is the left button and bit 1 the right. Going from 0b01 to 0b11 leaves
// left held without a new press while right reports its own, so the edges are worked out per
// button.
TEST_F(InputTest, MouseButtonsReportPressHoldAndRelease) {
    struct Case {
        const char* what;
        unsigned held;
        bool leftDown, left, leftUp, rightDown, right, rightUp;
    };
    const Case steps[] = {
        {"left pressed", 0b01, true, true, false, false, false, false},
        {"left held, right pressed", 0b11, false, true, false, true, true, false},
        {"left released, right held", 0b10, false, false, true, false, true, false},
        {"right released", 0b00, false, false, false, false, false, true},
        {"nothing", 0b00, false, false, false, false, false, false},
    };
    for (const Case& c : steps) {
        script.Push({.touches = {}, .mousePosition = {100, 200}, .mouseButtons = c.held});
        scene.Tick(kDt);
        EXPECT_EQ(input.GetMouseButtonDown(0), c.leftDown) << c.what;
        EXPECT_EQ(input.GetMouseButton(0), c.left) << c.what;
        EXPECT_EQ(input.GetMouseButtonUp(0), c.leftUp) << c.what;
        EXPECT_EQ(input.GetMouseButtonDown(1), c.rightDown) << c.what;
        EXPECT_EQ(input.GetMouseButton(1), c.right) << c.what;
        EXPECT_EQ(input.GetMouseButtonUp(1), c.rightUp) << c.what;
        EXPECT_FALSE(input.GetMouseButton(2)) << c.what;
    }
    // Button numbers outside the mask read as not held; 40 would be too large a shift for a 32-bit
    // mask.
    EXPECT_FALSE(input.GetMouseButton(-1));
    EXPECT_FALSE(input.GetMouseButton(40));
}

// Going from "m" to "mn" must report only n as newly down, and m can go down again only after a
// step without it.
TEST_F(InputTest, ALetterKeyGoesDownOnlyInTheFrameItIsFirstHeld) {
    struct Case {
        const char* held;
        bool mDown, m, nDown;
    };
    const Case steps[] = {
        {"M", true, true, false},   // either case names the key
        {"m", false, true, false},  // held, not down again
        {"mn", false, true, true}, {"", false, false, false}, {"m", true, true, false},
    };
    for (const Case& c : steps) {
        script.SetHeldKeys(c.held);
        scene.Tick(kDt);
        EXPECT_EQ(input.GetKeyDown('m'), c.mDown) << c.held;
        EXPECT_EQ(input.GetKey('M'), c.m) << c.held;
        EXPECT_EQ(input.GetKeyDown('n'), c.nDown) << c.held;
    }
    // Characters that are not letters have no bit, so asking for such a key gives false.
    EXPECT_EQ(KeyBit('1'), 0u);
    EXPECT_FALSE(input.GetKey('['));
}

TEST_F(InputTest, ScriptRunningDryLetsGoAndKeepsTheMouseWhereItWas) {
    // Queues the same frame twice. The second copy is what turns the touch from Began into
    // Stationary.
    script.Hold({.touches = {{0, {5, 5}}}, .mousePosition = {400, 300}, .mouseButtons = 1}, 2);
    EXPECT_EQ(script.Pending(), 2u);
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    // The queue is empty now, so this tick reads a frame with nothing held: the button and the
    // touch both end, but the mouse does not jump back to (0, 0).
    scene.Tick(kDt);
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.mousePosition(), (Vec2{400, 300}));

    // The ended touch has had its one frame, so the list is empty and index 0 throws.
    scene.Tick(kDt);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

// Input is read in the input stage: pointer dispatch sees it first, then every Update of the frame.
TEST_F(InputTest, StateIsFreshBeforeDispatchAndUpdates) {
    std::vector<std::string> journal;
    struct Reader : Component {
        std::vector<std::string>* journal;
        void Update() override {
            // Finds the input through the component's own scene, the way code without a direct
            // reference to it would.
            journal->push_back(std::string("update:") + (Input::Of(scene())->GetMouseButtonDown(0) ? "down" : "-"));
        }
    };
    scene.CreateObject("Reader")->AddComponent<Reader>()->journal = &journal;
    input.AddReceiver(0, [&](const PointerEvent& e) {
        journal.push_back(std::string("dispatch:") + (input.GetMouseButtonDown(0) ? "down" : "-") +
                          (e.phase == PointerPhase::Down ? "/Down" : "/Up"));
        return false;
    });

    script.Push({.touches = {}, .mousePosition = {}, .mouseButtons = 1});
    // The first tick plays the press. The second finds the script dry, which counts as letting go
    // and produces the Up event.
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"dispatch:down/Down", "update:down", "dispatch:-/Up", "update:-"}));
}

// The interface and the colliders share one press: whoever comes first may take it.
TEST_F(InputTest, ReceiversShareAPressInPriorityOrder) {
    std::vector<std::string> journal;
    bool interfaceTakes = true;
    // Added in the opposite order of their priorities: the value decides, not the order added.
    input.AddReceiver(ReceiverPriority::kColliders, [&](const PointerEvent& e) {
        if (e.phase == PointerPhase::Down) journal.push_back("colliders");
        // Takes whatever reaches it, so an empty "colliders" record means that the event was
        // stopped earlier.
        return true;
    });
    input.AddReceiver(ReceiverPriority::kInterface, [&](const PointerEvent& e) {
        if (e.phase != PointerPhase::Down) return false;
        journal.push_back("interface");
        return interfaceTakes;
    });

    // The interface returns true for this press, which ends the dispatch before the colliders'
    // turn.
    script.Push({.touches = {}, .mousePosition = {10, 10}, .mouseButtons = 1});
    scene.Tick(kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"interface"})) << "taken: the colliders never see it";

    journal.clear();
    interfaceTakes = false;
    // The released frame is needed: with the button still held from the first press, the next
    // frame would bring no new Down event.
    script.Push({.touches = {}, .mousePosition = {10, 10}, .mouseButtons = 0});
    script.Push({.touches = {}, .mousePosition = {10, 10}, .mouseButtons = 1});
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_EQ(journal, (std::vector<std::string>{"interface", "colliders"})) << "ignored: it reaches the next";
}

TEST_F(InputTest, ARemovedReceiverSeesNothingMoreEvenInsideADispatch) {
    int second = 0;
    std::uint64_t secondId = 0;
    // Priority 0 runs before priority 1, so the removal happens in the middle of the dispatch,
    // before the second receiver's turn. The id is captured by reference because it is known only
    // once the second receiver has been added.
    input.AddReceiver(0, [&](const PointerEvent&) {
        input.RemoveReceiver(secondId);
        return false;
    });
    secondId = input.AddReceiver(1, [&](const PointerEvent&) { return ++second, false; });
    // The remaining receiver declines the event, so Dispatch reports that nobody took it.
    EXPECT_FALSE(input.Dispatch({.pointerId = 0, .phase = PointerPhase::Down}));
    EXPECT_EQ(second, 0);
}

// Earlier frames only set up the held state; the expected list covers the last one alone.
struct EventCase {
    const char* name;
    std::vector<InputFrame> frames;
    // Events of the last frame: pointer id, phase, pressed.
    std::vector<std::tuple<int, PointerPhase, bool>> expected;
};

TEST_F(InputTest, FramesBecomePointerEvents) {
    // The two mouse buttons have pointer ids of their own, so a right press cannot be mistaken for
    // a left one.
    const int mouse = PointerEvent::kMouse, right = PointerEvent::kMouseRight;
    const std::vector<EventCase> cases{
        {"mouse press", {{.touches = {}, .mousePosition = {}, .mouseButtons = 1}}, {{mouse, PointerPhase::Down, true}}},
        {"mouse drag",
         {{.touches = {}, .mousePosition = {}, .mouseButtons = 1},
          {.touches = {}, .mousePosition = {5, 0}, .mouseButtons = 1}},
         {{mouse, PointerPhase::Move, true}}},
        {"mouse release",
         {{.touches = {}, .mousePosition = {}, .mouseButtons = 1}, {}},
         {{mouse, PointerPhase::Up, false}}},
        {"hover", {{.touches = {}, .mousePosition = {3, 3}, .mouseButtons = 0}}, {{mouse, PointerPhase::Move, false}}},
        {"right button apart",
         {{.touches = {}, .mousePosition = {}, .mouseButtons = 2}},
         {{right, PointerPhase::Down, true}}},
        {"two fingers",
         {{.touches = {{4, {1, 1}}, {7, {2, 2}}}}},
         {{4, PointerPhase::Down, true}, {7, PointerPhase::Down, true}}},
        {"finger lifted", {{.touches = {{4, {1, 1}}}}, {}}, {{4, PointerPhase::Up, false}}},
        {"finger held still", {{.touches = {{4, {1, 1}}}}, {.touches = {{4, {1, 1}}}}}, {}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ScriptedInput frames;
        // A fresh Input for each case keeps buttons and fingers held at the end of one case from
        // leaking into the next. The frames go straight to Apply, without a tick.
        Input in(s, frames);
        for (const InputFrame& f : c.frames) in.Apply(f);
        std::vector<std::tuple<int, PointerPhase, bool>> seen;
        for (const PointerEvent& e : in.PointerEvents()) seen.emplace_back(e.pointerId, e.phase, e.pressed);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Input, OfFindsTheInputAttachedToAScene) {
    Scene a, b;
    ScriptedInput script;
    EXPECT_EQ(Input::Of(a), nullptr);
    {
        // The inner scope ends the input's life while both scenes live on, so the lookup must go
        // back to null.
        Input input(a, script);
        EXPECT_EQ(Input::Of(a), &input);
        EXPECT_EQ(Input::Of(b), nullptr);
    }
    EXPECT_EQ(Input::Of(a), nullptr);
    a.Tick(kDt);  // the stage hook went with the input
}

namespace {

// Zeroing the event leaves which at 0, a real mouse rather than SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST(SdlInput, AClickWithinOneFrameIsSeenPressedForOneFrame) {
    SdlInput sdl;
    Scene scene;
    Input input(scene, sdl);
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41));

    // Both events arrived before this frame. The press is reported now and the release is held
    // back to the next frame, or the click would be lost; the position is already the latest one.
    input.Apply(sdl.NextFrame());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), (Vec2{31, 41}));
    input.Apply(sdl.NextFrame());
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.Apply(sdl.NextFrame());
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(SdlInput, ButtonsMapToLeftRightMiddleAndFocusLossReleases) {
    SdlInput sdl;
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0));
    // SDL numbers the buttons left, middle, right, while the mask orders them left, right, middle.
    // Right alone is therefore 0b010, and adding middle gives 0b110.
    EXPECT_EQ(sdl.NextFrame().mouseButtons, 0b010u);
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0));
    EXPECT_EQ(sdl.NextFrame().mouseButtons, 0b110u);
    // No event came in between: a held button stays in the mask from frame to frame.
    EXPECT_EQ(sdl.NextFrame().mouseButtons, 0b110u);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    sdl.HandleEvent(focus);
    EXPECT_EQ(sdl.NextFrame().mouseButtons, 0u);

    // Fingers too: one held from an earlier frame is gone at once, one put down this frame is
    // still seen once.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.f, 0.f));
    // Taking this frame makes finger 1 one that has already been seen, unlike finger 2 below.
    EXPECT_EQ(sdl.NextFrame().touches.size(), 1u);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
    sdl.HandleEvent(focus);
    InputFrame f = sdl.NextFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    // Half of 1280 by 720, which shows that the surviving touch is finger 2 and not finger 1 at
    // the corner.
    EXPECT_EQ(f.touches[0].position, (Vec2{640, 360}));
    EXPECT_TRUE(sdl.NextFrame().touches.empty());
}

static SDL_Event Key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

TEST(SdlInput, ALetterKeyTappedBetweenFramesIsHeldForOneFrameAndOtherKeysAreIgnored) {
    SdlInput sdl;
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDLK_m));
    sdl.HandleEvent(Key(SDL_KEYUP, SDLK_m));
    sdl.HandleEvent(Key(SDL_KEYDOWN, SDLK_F1));
    // NextFrame settles which keys count as held, so it must run before HeldKeys is asked. The
    // tap's release takes effect one frame later, and F1 adds no bit.
    sdl.NextFrame();
    EXPECT_EQ(sdl.HeldKeys(), KeyBit('m'));
    sdl.NextFrame();
    EXPECT_EQ(sdl.HeldKeys(), 0u);

    sdl.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    sdl.NextFrame();
    sdl.NextFrame();
    EXPECT_EQ(sdl.HeldKeys(), KeyBit('a')) << "held until let go";
    sdl.HandleEvent(Key(SDL_KEYUP, SDLK_a));
    sdl.NextFrame();
    EXPECT_EQ(sdl.HeldKeys(), 0u);
}

TEST(SdlInput, FingersGetSmallIdsAndLogicalPixelPositions) {
    SdlInput sdl;
    // Ids are handed out from 0 in order of arrival, whatever SDL's own numbers are. The position
    // is scaled to 1280 by 720: (0.5, 0.25) becomes (640, 180).
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 42, 1.f, 1.f));
    InputFrame f = sdl.NextFrame();
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].id, 0);
    EXPECT_EQ(f.touches[0].position, (Vec2{640, 180}));
    EXPECT_EQ(f.touches[1].id, 1);
    EXPECT_EQ(f.touches[1].position, (Vec2{1280, 720}));

    sdl.HandleEvent(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 42, 0.f, 0.f));
    f = sdl.NextFrame();
    ASSERT_EQ(f.touches.size(), 1u);
    // The remaining finger keeps id 1 although 0 is free; renumbering it would look like one touch
    // ending and another moving.
    EXPECT_EQ(f.touches[0].id, 1);
    EXPECT_EQ(f.touches[0].position, (Vec2{0, 0}));

    // The freed id goes to the next finger down; a tap inside one frame is still seen once.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.f, 0.f));
    sdl.HandleEvent(Finger(SDL_FINGERUP, 7, 0.f, 0.f));
    f = sdl.NextFrame();
    ASSERT_EQ(f.touches.size(), 2u);
    // The list is not sorted by id: the older finger with id 1 comes first, the new one with id 0
    // second.
    EXPECT_EQ(f.touches[1].id, 0);
    EXPECT_EQ(sdl.NextFrame().touches.size(), 1u);
}

TEST(SdlInput, AFingerLiftedAndAnotherPutDownInOneFrameAreTwoTouches) {
    SdlInput sdl;
    Scene scene;
    Input input(scene, sdl);
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f));
    input.Apply(sdl.NextFrame());
    ASSERT_EQ(input.touchCount(), 1);

    // The new finger must not take the lifted one's id, or it would read as that finger moving.
    sdl.HandleEvent(Finger(SDL_FINGERUP, 5, 0.25f, 0.5f));
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 6, 0.75f, 0.5f));
    input.Apply(sdl.NextFrame());
    ASSERT_EQ(input.touchCount(), 2);
    // Held touches come first, so index 0 is the new finger at 0.75 * 1280 = 960 and index 1 the
    // lifted one, still at 0.25 * 1280 = 320.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{960, 360}));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).position, (Vec2{320, 360}));

    // A motion or lift of the lifted finger's SDL id is not taken for the new one.
    sdl.HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.f, 0.f));
    // SDL finger 5 is no longer known, so its motion to the corner changes nothing and the new
    // finger reads as still.
    input.Apply(sdl.NextFrame());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
}

TEST(SdlInput, AFingerIsOneTouchAndNotAlsoAMouseButton) {
    SdlInput sdl;
    // SDL sends a finger press, then its copy as a left-button press from the touch mouse id.
    sdl.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    SDL_Event copy = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 360);
    // This id is the only thing that tells the copy from a real click.
    copy.button.which = SDL_TOUCH_MOUSEID;
    sdl.HandleEvent(copy);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    motion.motion.x = 640;
    motion.motion.y = 360;
    sdl.HandleEvent(motion);
    InputFrame f = sdl.NextFrame();
    EXPECT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.mouseButtons, 0u);
    // The copied motion to (640, 360) must not move the mouse either.
    EXPECT_EQ(f.mousePosition, (Vec2{0, 0}));

    // The real mouse is still the mouse.
    sdl.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    f = sdl.NextFrame();
    EXPECT_EQ(f.mouseButtons, 0b001u);
    EXPECT_EQ(f.mousePosition, (Vec2{10, 20}));
}
