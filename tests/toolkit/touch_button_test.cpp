/*
 * Plays a touch button through presses, holds and releases by calling its pointer handlers between
 * scene ticks. A handler changes the state and raises or schedules an event, and the tick's late
 * step moves ButtonDown on to ButtonPressed and ButtonUp on to Off. The fixture records the events
 * as words in a journal, so tests compare their order as well as their number. Later tests check
 * how the state shows in colour, opacity, sprites, animator and sound.
 */
#include "toolkit/touch_button.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/event_system.hpp"
#include "toolkit/sound_manager.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/ui_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velk::Tool {
namespace {

using Platform::Color;
using Journal = std::vector<std::string>;

// The two colours differ only in red and blue, so the progress of a blend can be read straight
// from either channel.
const Color kIdle{0, 0, 1, 1};
const Color kPressed{1, 0, 0, 1};

// The pointer handlers run in the input stage, before any step of the frame; calling them between
// ticks puts them at the same place in the frame.
struct TouchButtonTest : testing::Test {
    Platform::Log::Capture log;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    // Members are initialised in the order declared, and that order matters here: the managers and
    // the visual components must exist before Make adds the button, which looks for its components
    // as it wakes.
    Platform::GameObject* managers = scene.CreateObject("Managers");
    UIManager* ui = managers->AddComponent<UIManager>();
    SoundManager* sound = managers->AddComponent<SoundManager>();
    Platform::GameObject* object = scene.CreateObject("Close_Button");
    // The colour is set before the button exists, because the button takes the colour it finds as
    // its initial one.
    Platform::Image* image = [this] {
        auto* i = object->AddComponent<Platform::Image>();
        i->color = kIdle;
        return i;
    }();
    Platform::CanvasGroup* group = object->AddComponent<Platform::CanvasGroup>();
    Platform::Animator* animator = object->AddComponent<Platform::Animator>();
    TouchButton* button = Make();
    // Declared after the button, so it is not yet constructed while Make runs. The handlers added
    // there may refer to it, but no event may be raised until the fixture is complete.
    Journal events;

    TouchButton* Make() {
        auto* b = object->AddComponent<TouchButton>();
        b->ButtonDown.Add([this] { events.push_back("Down"); });
        b->ButtonPressed.Add([this] { events.push_back("Pressed"); });
        b->ButtonUp.Add([this] { events.push_back("Up"); });
        return b;
    }
    // One call is one frame. TickTo goes in steps of 0.05 s, and its small tolerance keeps
    // rounding in the summed time from adding an extra frame.
    void Tick(float dt = 1.f / 60) { scene.Tick(dt); }
    void Down() { button->OnPointerDown({}); }
    void Up() { button->OnPointerUp({}); }
    /// Ticks until the game clock reaches `seconds`.
    void TickTo(double seconds) {
        while (scene.clock().Time() + 1e-6 < seconds) Tick(0.05f);
    }
};

TEST_F(TouchButtonTest, APressAndReleaseInOneFrameRaiseDownAndUpOnly) {
    Tick();
    Down();
    Up();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::ButtonUp);
    Tick();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off);
    // One more frame than needed, to show that a finished click raises nothing later.
    Tick();
    EXPECT_EQ(events, (Journal{"Down", "Up"}));
}

TEST_F(TouchButtonTest, AHoldRaisesPressedInEveryFrameAfterThePress) {
    Tick();
    Down();
    Tick();  // the frame of the press: the late step moves on to ButtonPressed
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::ButtonPressed);
    EXPECT_EQ(events, (Journal{"Down"}));
    // Three frames after the frame of the press give three Pressed events, one per frame.
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(events, (Journal{"Down", "Pressed", "Pressed", "Pressed"}));
    Up();
    Tick();
    EXPECT_EQ(events.back(), "Up");
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off);
}

TEST_F(TouchButtonTest, TheBufferIgnoresPressesSoonAfterAnAcceptedOne) {
    // With a buffer of 0.5 s, the press at 0.3 is refused and the one at 1.0 accepted. The press
    // at 1.3 is refused and does not restart the wait, so 1.6 counts as 0.6 s after the accepted
    // press and passes.
    button->BufferDuration_float = 0.5f;
    TickTo(0.3);
    Down();  // the last click counts as time 0
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off);
    TickTo(1.0);
    Down();
    Up();
    // Lets the state go from ButtonUp back to Off; otherwise the next press would be refused for
    // its state and not for the buffer.
    Tick(0.05f);
    TickTo(1.3);
    Down();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off) << "0.3 s after the accepted press";
    TickTo(1.6);
    Down();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::ButtonDown) << "0.6 s after it";
    EXPECT_EQ(events, (Journal{"Down", "Up", "Down"}));
}

TEST_F(TouchButtonTest, APressDelayHoldsTheDownEventButNotTheUp) {
    // The press at 1.0 makes the Down event due at 1.5, and the checks at 1.45 and 1.55 sit on
    // either side of it. The release has no delay, so Up arrives first.
    button->PressedFirstTimeDelay_float = 0.5f;
    TickTo(1.0);
    Down();
    TickTo(1.1);
    events.clear();  // the hold raised ButtonPressed meanwhile
    Up();
    EXPECT_EQ(events, (Journal{"Up"}));
    TickTo(1.45);
    EXPECT_EQ(events, (Journal{"Up"}));
    TickTo(1.55);
    EXPECT_EQ(events, (Journal{"Up", "Down"})) << "the scheduled call runs though the state moved on";
}

TEST_F(TouchButtonTest, AReleaseDelayHoldsTheUpEvent) {
    // The release comes at about 1.05, so the Up event is due at about 1.25 and must have arrived
    // by 1.3.
    button->ReleasedDelay_float = 0.2f;
    TickTo(1.0);
    Down();
    Tick(0.05f);
    Up();
    EXPECT_EQ(events, (Journal{"Down"}));
    TickTo(1.3);
    EXPECT_EQ(events, (Journal{"Down", "Up"}));
}

TEST_F(TouchButtonTest, AtTimeScaleZeroEveryDelayIsSkippedAndTheBufferHoldsOn) {
    button->PressedFirstTimeDelay_float = 0.5f;
    button->ReleasedDelay_float = 0.5f;
    button->BufferDuration_float = 0.1f;
    TickTo(1.0);
    scene.clock().SetTimeScale(0);
    Down();
    Up();
    EXPECT_EQ(events, (Journal{"Down", "Up"}));
    // Thirty frames pass but the game clock stays at 1.0, so none of the 0.1 s buffer runs off.
    // The frames do bring the state back to Off.
    for (int i = 0; i < 30; ++i) Tick();
    Down();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off) << "time stands still: still buffered";
}

TEST_F(TouchButtonTest, ADisabledButtonIgnoresPressesButNotSubmit) {
    Tick();
    button->DisableButton();
    Down();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Disabled);
    // Submitting bypasses the disabled check and raises both events at once, yet the button
    // remains disabled afterwards.
    button->OnSubmit();
    EXPECT_EQ(events, (Journal{"Down", "Up"}));
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Disabled);
    button->EnableButton();
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off);
}

TEST_F(TouchButtonTest, EnteringPressesOnlyWithoutMouseMode) {
    Tick();
    EXPECT_TRUE(button->MouseMode_bool);
    button->OnPointerEnter({});
    EXPECT_TRUE(events.empty());
    // Without mouse mode, entering counts as a press and leaving as a release, as when a finger
    // slides over the button.
    button->MouseMode_bool = false;
    button->OnPointerEnter({});
    button->OnPointerExit({});
    EXPECT_EQ(events, (Journal{"Down", "Up"}));
}

TEST_F(TouchButtonTest, StatesShowThroughOpacityAndTheAnimator) {
    button->PressedOpacity_float = 0.5f;
    button->DisabledOpacity_float = 0.2f;
    Tick();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(animator->GetBool("Idle"));
    Down();
    // The first tick moves the state from ButtonDown to ButtonPressed; the pressed look is checked
    // after the second.
    Tick();
    Tick();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_TRUE(animator->GetBool("Pressed"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    Up();
    // The release runs its course before the button is disabled, so the last look checked comes
    // from the disabled state alone.
    Tick();
    button->DisableButton();
    Tick();
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);
    EXPECT_TRUE(animator->GetBool("Disabled"));
    EXPECT_FALSE(animator->GetBool("Pressed"));
}

TEST_F(TouchButtonTest, TheColourBlendsOverItsDurationAndOnlyWhenAsked) {
    TickTo(1.0);
    Down();
    // Half a second, longer than the 0.2 s blend, so a blend that ran by mistake would have
    // finished and shown.
    for (int i = 0; i < 10; ++i) Tick(0.05f);
    EXPECT_EQ(image->color, kIdle) << "PressedChangeColor_bool is off";
    Up();
    Tick();

    button->PressedChangeColor_bool = true;
    button->Pressed_Color = kPressed;
    TickTo(2.0);
    Down();
    Tick(0.05f);  // the late step starts the blend at 2.05
    Tick(0.1f);   // half of the 0.2 s, straight without a curve; the held colour is overwritten
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.b, 0.5f, 1e-4);
    // Runs past the end of the blend. The colour must stop exactly at the target and not go beyond
    // it.
    Tick(0.2f);
    EXPECT_EQ(image->color, kPressed);
    Up();
    Tick(0.05f);
    Tick(0.05f);
    // The first tick after the release starts the blend back and the second covers 0.05 of 0.2 s,
    // so red has gone a quarter of the way from 1 to 0.
    EXPECT_NEAR(image->color.r, 0.75f, 1e-4) << "back towards the initial colour";

    button->LerpColor_AnimationCurve.keys = {{0, 0}, {0.5f, 1}, {1, 1}};
    // Long enough to finish the blend back, so the next press starts from the idle colour.
    Tick(0.5f);
    TickTo(4.0);
    Down();
    Tick(0.05f);
    Tick(0.05f);  // a quarter through: the curve is at one half
    // A straight blend would stand at 0.25 here; 0.5 shows that the curve is applied.
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
}

TEST_F(TouchButtonTest, NoBlendRunsInTheFirstFrames) {
    button->PressedChangeColor_bool = true;
    // Green differs from the blue the button took as its initial colour, so a blend back to that
    // would show at once.
    image->color = {0, 1, 0, 1};
    Tick();
    EXPECT_EQ(image->color, (Color{0, 1, 0, 1}));
}

TEST_F(TouchButtonTest, ShowingTheButtonAgainForgetsAHold) {
    Tick();
    Down();
    Tick();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(button->CurrentState_ButtonStates(), ButtonStates::Off);
    // The hold was dropped when the object was shown again, so this release belongs to no press
    // and raises no Up.
    Up();
    EXPECT_EQ(events, (Journal{"Down"}));
}

TEST_F(TouchButtonTest, TheClickPlaysOncePerAcceptedPressBeforeTheScreensHandler) {
    scene.SetAudio(&audio);
    Platform::GameObject* player = scene.CreateObject("SoundPlayer");
    player->AddComponent<Platform::AudioSource>();
    player->SetActive(false);
    sound->SingSoundPlay_SuperObjectPooler = SuperObjectPooler::GetSuperObjectPooler(player, *managers, "", 1);
    ui->UI_AudioClip = Platform::AudioClip::Builtin("Click");
    ASSERT_TRUE(ui->UI_AudioClip);
    std::vector<size_t> heardBefore;
    // Notes how many sounds had been played when the handler ran. A single entry of 1 shows that
    // the click came first and that the event was raised once.
    button->ButtonDown.Add([&] { heardBefore.push_back(audio.Played().size()); });
    Tick();
    Down();
    Up();
    Down();  // ignored: the state has not moved on yet
    EXPECT_EQ(heardBefore, (std::vector<size_t>{1}));
    ASSERT_EQ(audio.Played().size(), 1u);
    EXPECT_EQ(audio.Played()[0].clip, ui->UI_AudioClip->name);
}

TEST_F(TouchButtonTest, SpritesFollowTheStateAndTheSelection) {
    // This local and the image below hide the fixture's members of the same names; the test uses a
    // second button of its own.
    auto* events = scene.CreateObject("EventSystem")->AddComponent<Platform::EventSystem>();
    Platform::GameObject* other = scene.CreateObject("Other_Button");
    auto* image = other->AddComponent<Platform::Image>();
    auto* selectable = other->AddComponent<Platform::Selectable>();
    const auto initial = Platform::Sprite::Builtin("Square");
    const auto pressed = Platform::Sprite::Builtin("Circle");
    const auto lit = Platform::Sprite::Builtin("RoundedSquare");
    // Set before the button is added, because the sprite found then is the one it returns to.
    image->sprite = initial;
    TouchButton* b = other->AddComponent<TouchButton>();  // finds the image and selectable as it wakes
    b->Pressed_Sprite = pressed;
    b->Highlighted_Sprite = lit;
    // The same sprite as for highlighting, so the disabled state is checked through the selectable
    // and not through the image.
    b->Disabled_Sprite = lit;
    Tick();
    EXPECT_EQ(image->sprite, initial);
    events->SetSelectedGameObject(other);
    Tick();
    EXPECT_EQ(image->sprite, lit) << "idle and selected";
    b->OnPointerDown({});
    Tick();
    Tick();
    EXPECT_EQ(image->sprite, pressed);
    b->OnPointerUp({});
    b->DisableButton();
    Tick();
    EXPECT_FALSE(selectable->interactable);
    b->EnableButton();
    // The selection has to go too, or the idle button would show its highlighted sprite.
    events->SetSelectedGameObject(nullptr);
    Tick();
    EXPECT_TRUE(selectable->interactable);
    EXPECT_EQ(image->sprite, initial) << "back to the sprite it had at initialisation";
}

TEST(TouchButtonRemap, MapsOneRangeOntoAnother) {
    // 0.1 lies halfway between 0 and 0.2, giving 0.5 between 0 and 1. Likewise 5 of 10 is halfway
    // from 100 to 200, giving 150.
    EXPECT_FLOAT_EQ(TouchButton::Remap(0.1f, 0, 0.2f, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(TouchButton::Remap(5, 0, 10, 100, 200), 150);
}

}  // namespace
}  // namespace Velk::Tool
