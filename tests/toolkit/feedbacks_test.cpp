/*
 * Plays feedback groups in a live scene, frame by frame, and checks what their members leave
 * behind: texts, colours, spawned copies and sounds. A play call goes from a Feedbacks group to
 * its members; a text member goes on to the FeedbackTextManager, which takes a copy from a
 * SuperObjectPooler and sets it moving and fading. The common fixture builds that manager and its
 * pool, and the pop-up tests add scripted random numbers so that the movement can be foretold.
 * Many expectations count frames, so the frame length and the clock's time scale are part of each
 * result.
 */
#include "toolkit/feedbacks.hpp"

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/feedback_flash.hpp"
#include "toolkit/feedback_instantiate_object.hpp"
#include "toolkit/feedback_sound.hpp"
#include "toolkit/feedback_text.hpp"
#include "toolkit/feedback_text_manager.hpp"
#include "toolkit/sing_text_play.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velk::Tool {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vec3;
using Platform::Log::Level;

/// Keeps what it was played with.
class Recording : public Feedback {
public:
    // One entry per play, in order, so a test can tell both how often and with which strength the
    // member was played.
    std::vector<int> values;
    int inits = 0;
    void Init(Feedbacks& Owner) override {
        Feedback::Init(Owner);
        ++inits;
    }
    void PlayFeedback(int value) override { values.push_back(value); }
};

/// A scene with the floating-text manager over a pool of text copies, as the main scene has it.
class FeedbackTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is destroyed after it and still captures what the scene
    // logs while it is torn down.
    Platform::Log::Capture log;
    Platform::Scene scene;
    // Must stay above the manager, whose initialiser builds its pool from this template.
    GameObject* textTemplate = MakeTextTemplate();
    FeedbackTextManager* texts = MakeManager();
    GameObject* fighter = scene.CreateObject("Fighter");

    GameObject* MakeTextTemplate() {
        GameObject* object = scene.CreateObject("FloatingText");
        auto* canvas = object->AddComponent<Platform::Canvas>();
        auto* label = object->AddComponent<Platform::UIText>();
        auto* play = object->AddComponent<SingTextPlay>();
        play->text = label;
        play->canvas = canvas;
        // The template stays switched off; a pooled copy is switched on when a text is shown.
        object->SetActive(false);
        return object;
    }
    FeedbackTextManager* MakeManager() {
        GameObject* object = scene.CreateObject("FeedbackTextManager");
        auto* manager = object->AddComponent<FeedbackTextManager>();
        // The pool starts with two copies. Its object is named after the template, and Shown()
        // looks it up by that name, so renaming the template means changing Shown() too.
        manager->Text_SuperObjectPooler = SuperObjectPooler::GetSuperObjectPooler(textTemplate, *object, "", 2);
        return manager;
    }
    /// A group on a child of the fighter, at the fighter's position plus `at`.
    Feedbacks* Group(const char* name, Vec3 at = {}) {
        GameObject* object = scene.CreateObject(name, fighter);
        object->transform().SetLocalPosition(at);
        return object->AddComponent<Feedbacks>();
    }
    /// The text copies that are showing, in pool order.
    std::vector<GameObject*> Shown() const {
        std::vector<GameObject*> out;
        for (GameObject* copy : scene.Find("[SuperObjectPooler]FloatingText")->Children())
            if (copy->activeSelf()) out.push_back(copy);
        return out;
    }
    static std::string TextOf(const GameObject* copy) { return copy->GetComponent<Platform::UIText>()->text; }
    // The length dt is in real seconds; game time moves on by dt times the clock's time scale.
    void Tick(float dt, int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(dt);
    }
};

TEST_F(FeedbackTest, TheTextFeedbackShowsItsStringAtTheGroupsPositionPlusTheOffset) {
    fighter->transform().SetPosition({4, -1, 0});
    struct Case {
        const char* name;
        bool intensity;
        const char* prefix;
        const char* fixed;
        const char* suffix;
        int value;
        const char* shown;
    };
    // With intensity on, the number stands between prefix and suffix and the fixed text is left
    // out, so 7 gives "+7!". With it off, the fixed text takes the number's place.
    const Case cases[] = {
        {"the strength after the prefix", true, "-", "", "", 12, "-12"},
        {"prefix, strength and suffix", true, "+", "ignored", "!", 7, "+7!"},
        {"intensity off: the fixed text, whatever the value", false, "<", "格挡", ">", 12, "<格挡>"},
        {"a negative strength is written as it is", true, "", "", "", -3, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Feedbacks* group = Group("Damage", {0, 0.5f, 0});
        auto* text = group->gameObject().AddComponent<FeedbackText>();
        text->UseFeedbacksIntensity_bool = c.intensity;
        text->Prefix_string = c.prefix;
        text->NOUseFeedbacksIntensityText_string = c.fixed;
        text->Suffix_string = c.suffix;
        text->_Color = {1, 0.2f, 0.2f, 1};
        text->PositionOffset_Vector3 = {0, 1.5f, 0};

        group->PlayFeedbacks(fighter, c.value);
        EXPECT_EQ(text->str_string, c.shown);
        const std::vector<GameObject*> shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(TextOf(shown[0]), c.shown);
        EXPECT_EQ(shown[0]->transform().Position(), (Vec3{4, 1, 0})) << "the group at (4, -0.5) plus (0, 1.5)";
        EXPECT_EQ(shown[0]->GetComponent<Platform::UIText>()->color, text->_Color);
        // Switching the copy off leaves none showing for the next case, which expects exactly one.
        // The tick of length 0 lets the group's destruction take effect without time passing.
        shown[0]->SetActive(false);
        scene.Destroy(&group->gameObject());
        scene.Tick(0);
    }
}

TEST_F(FeedbackTest, EachTextDrawsAboveTheOneBefore) {
    // Starts away from 0 to show that each text takes the current number and then raises it: 40
    // and 41 are used, and 42 is left for the next.
    texts->sort = 40;
    texts->PlayFeedbackText({}, {}, "a");
    texts->PlayFeedbackText({}, {}, "b");
    const std::vector<GameObject*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetComponent<Platform::Canvas>()->sortingOrder, 40);
    EXPECT_EQ(shown[1]->GetComponent<Platform::Canvas>()->sortingOrder, 41);
    EXPECT_EQ(texts->sort, 42);
    texts->PlayFeedbackText({}, {}, "c");
    EXPECT_EQ(Shown().size(), 3u) << "a third text when both copies are in use";
}

TEST_F(FeedbackTest, TheGroupCollectsItsOwnMembersOnceAndEachInitialisesAtItsFirstPlay) {
    Feedbacks* group = Group("Group");
    GameObject* elsewhere = scene.CreateObject("Elsewhere");
    auto* listed = elsewhere->AddComponent<Recording>();
    // This member is listed by hand before the first play; the group must keep it and add its own
    // members behind it.
    group->Feedback_List.emplace_back(listed);
    auto* first = group->gameObject().AddComponent<Recording>();
    auto* second = group->gameObject().AddComponent<Recording>();
    auto* child = scene.CreateObject("Child", &group->gameObject())->AddComponent<Recording>();

    // The first play does the one-time work: it collects the members on the group's own object,
    // initialises them and notes the owner.
    group->PlayFeedbacks(fighter, 5);
    EXPECT_EQ(group->Feedback_List.size(), 3u) << "the scene's member, then its own in component order";
    EXPECT_EQ(group->Feedback_List[0].Get(), listed);
    EXPECT_EQ(group->Feedback_List[1].Get(), first);
    EXPECT_EQ(group->Feedback_List[2].Get(), second);
    EXPECT_TRUE(child->values.empty()) << "a child's feedback is not a member";
    EXPECT_EQ(group->Owner_Object.Get(), fighter);

    auto* late = group->gameObject().AddComponent<Recording>();
    // This form of the call names no owner, so the one noted at the first play must remain.
    group->PlayFeedbacks(9);
    EXPECT_TRUE(late->values.empty()) << "members are collected at the first play only";
    EXPECT_EQ(group->Owner_Object.Get(), fighter) << "the owner of the first play stays";
    // Both strengths reached each member, yet Init ran once, so a second play must not set the
    // members up again.
    for (Recording* member : {listed, first, second}) {
        EXPECT_EQ(member->values, (std::vector<int>{5, 9}));
        EXPECT_EQ(member->inits, 1);
        EXPECT_EQ(member->Owner_Feedbacks.Get(), group);
    }
}

TEST_F(FeedbackTest, ADelayedMemberReactsAfterItsDelayInGameTimeWhileItsGroupLives) {
    struct Case {
        float delay;
        int frames;  // of 1 ms game time before it reacts
    };
    // The second case shows that a delay counts in whole milliseconds: 1.5 ms is cut to 1 ms, so
    // the member reacts in the first 1 ms frame and not in the second.
    for (const Case c : {Case{0.25f, 250}, Case{0.0015f, 1}}) {
        SCOPED_TRACE(c.delay);
        Feedbacks* group = Group("Delayed");
        auto* member = group->gameObject().AddComponent<Recording>();
        member->DeleyTime_float = c.delay;
        // At half speed, game time and real time come apart: a delay of 0.25 s takes 250 frames of
        // 2 ms, which is 0.5 s of real time.
        scene.clock().SetTimeScale(0.5f);
        group->PlayFeedbacks(3);
        EXPECT_TRUE(member->values.empty());
        // Stops one frame short, so that the checks before and after the last frame pin the
        // reaction to that frame. In the second case this runs no frames at all.
        Tick(0.002f, c.frames - 1);  // half speed: 1 ms of game time a frame
        EXPECT_TRUE(member->values.empty());
        Tick(0.002f, 1);
        EXPECT_EQ(member->values, std::vector<int>{3});
        scene.Destroy(&group->gameObject());
        scene.Tick(0);
    }
    // Back to full speed, so that the four frames of 0.05 s below do go past the 0.1 s delay.
    scene.clock().SetTimeScale(1);

    // The group goes while its member waits: nothing plays.
    Feedbacks* group = Group("Gone");
    // The member sits on an object outside the group and so outlives it. That it stays silent is
    // then due to the group's end and not to its own.
    GameObject* holder = scene.CreateObject("Holder");
    auto* member = holder->AddComponent<Recording>();
    member->DeleyTime_float = 0.1f;
    group->Feedback_List.emplace_back(member);
    group->PlayFeedbacks(3);
    // The group goes at the end of the first frame, at 0.05 s, before the member's 0.1 s are up.
    scene.Destroy(&group->gameObject());
    Tick(0.05f, 4);
    EXPECT_TRUE(member->values.empty());
}

TEST_F(FeedbackTest, AFlashTurnsEveryRendererRedAndBackToTheFirstOnesColour) {
    GameObject* model = scene.CreateObject("Model", fighter);
    const Color blue{0.2f, 0.4f, 0.8f, 1}, green{0.1f, 0.9f, 0.1f, 0.5f};
    auto* a = scene.CreateObject("A", model)->AddComponent<Platform::SpriteRenderer>();
    a->color = blue;
    auto* b = scene.CreateObject("B", model)->AddComponent<Platform::SpriteRenderer>();
    b->color = green;
    GameObject* hidden = scene.CreateObject("Hidden", model);
    auto* c = hidden->AddComponent<Platform::SpriteRenderer>();
    c->color = green;
    // Switched off before the play, because the renderers are collected when the flash is played.
    hidden->SetActive(false);

    Feedbacks* group = Group("Hit");
    auto* flash = group->gameObject().AddComponent<FeedbackFlash>();
    flash->SpriteRoot = model;
    group->PlayFeedbacks(1);
    EXPECT_EQ(flash->_SpriteRendererArray.size(), 2u) << "the active ones";
    EXPECT_EQ(flash->InitColor, blue);
    // The colour is checked at 0.1 s, still red, and at 0.25 s, restored. The exact moment of the
    // change in between is left open.
    Tick(0.05f, 2);
    EXPECT_EQ(a->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->color, (Color{1, 0, 0, 1}));
    Tick(0.05f, 3);
    EXPECT_EQ(a->color, blue);
    EXPECT_EQ(b->color, blue) << "back to the first renderer's colour, not its own";
    EXPECT_EQ(c->color, green) << "an inactive renderer was not collected";

    // Without a root or renderers: nothing, and no failure.
    Feedbacks* bare = Group("Bare");
    bare->gameObject().AddComponent<FeedbackFlash>();
    bare->PlayFeedbacks(1);
    Tick(0.05f, 5);
    // Only error lines are counted; a warning from the bare flash would not fail the test.
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

TEST_F(FeedbackTest, ASpawnMakesItsPoolerAtTheFirstPlayAndPicksEitherTemplate) {
    GameObject* spark = scene.CreateObject("Spark");
    GameObject* smoke = scene.CreateObject("Smoke");
    Feedbacks* group = Group("Spawn", {1, 0, 0});
    // Place and scale differ from the templates' own, so a copy that merely kept its template's
    // values would be noticed.
    group->transform().SetLocalScale({2, 2, 1});
    auto* spawn = group->gameObject().AddComponent<FeedbackInstantiateObject>();
    spawn->InstantiateObject_List = {spark, smoke};
    spawn->SuperObjectPoolerName_string = "Hit";
    EXPECT_EQ(spawn->InstantiateObject_SuperObjectPooler.Get(), nullptr);
    // A fixed seed makes the 400 picks the same in each run, so the share checked below cannot
    // fail by chance.
    scene.random().Seed(7);

    int sparks = 0;
    constexpr int kPlays = 400;
    for (int i = 0; i < kPlays; ++i) {
        group->PlayFeedbacks(1);
        ASSERT_NE(spawn->InstantiateObject_SuperObjectPooler.Get(), nullptr);
        // The copies of each template hang under an object of their own, named with the pooler's
        // name in brackets before the template's.
        for (GameObject* copy : scene.Find("[SuperObjectPooler][Hit]Spark")->Children())
            if (copy->activeSelf()) {
                ++sparks;
                EXPECT_EQ(copy->transform().Position(), (Vec3{1, 0, 0}));
                EXPECT_EQ(copy->transform().LocalScale(), (Vec3{2, 2, 1})) << "the feedback's world scale";
                // Copies go back to the pool after each play; otherwise a spark from an earlier
                // play would be counted again.
                copy->SetActive(false);
            }
        for (GameObject* copy : scene.Find("[SuperObjectPooler][Hit]Smoke")->Children()) copy->SetActive(false);
    }
    // Allows 168 to 232 sparks in 400 plays. The spread of a fair pick is about 10 plays, so this
    // leaves about three times that on either side.
    EXPECT_NEAR(double(sparks) / kPlays, 0.5, 0.08);
    // Both templates share one pooler, and 400 plays did not add them to it again.
    EXPECT_EQ(spawn->InstantiateObject_SuperObjectPooler->ObjectsToPool.size(), 2u);
}

TEST_F(FeedbackTest, ASpawnAsAChildKeepsItsPlaceAndLosesItsRotation) {
    GameObject* spark = scene.CreateObject("Spark");
    // The template and the fighter above the group are turned by different amounts, so a copy that
    // took over either rotation would not end at 0.
    spark->transform().SetRotation(30);
    fighter->transform().SetRotation(45);
    Feedbacks* group = Group("Spawn");
    auto* spawn = group->gameObject().AddComponent<FeedbackInstantiateObject>();
    spawn->InstantiateObject_List = {spark};
    spawn->isParent = true;
    group->PlayFeedbacks(1);
    // As a child, the copy hangs under the feedback's own object and not under the pool's; at()
    // throws if nothing was spawned there.
    GameObject* copy = group->gameObject().Children().at(0);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().Rotation(), 0);
}

TEST_F(FeedbackTest, ASpawnWithoutTemplatesIsSkippedWithAWarningAndTheGroupGoesOn) {
    Feedbacks* group = Group("Spawn");
    auto* spawn = group->gameObject().AddComponent<FeedbackInstantiateObject>();
    // The list is not empty but holds a null entry: that too counts as having no template, and no
    // pooler is made for it.
    spawn->InstantiateObject_List = {nullptr};
    // Placed behind the failing member, so its values show that the group carries on past a member
    // that could not spawn.
    auto* after = group->gameObject().AddComponent<Recording>();
    group->PlayFeedbacks(4);
    group->PlayFeedbacks(5);
    EXPECT_EQ(after->values, (std::vector<int>{4, 5}));
    EXPECT_EQ(spawn->InstantiateObject_SuperObjectPooler.Get(), nullptr);
    EXPECT_EQ(log.Count(Level::Warning, "no template to spawn"), 1) << "once per member";
}

TEST(FeedbackSoundTest, ItPlaysItsClipOnItsTrackAndNothingWithoutOne) {
    // Declared first and so destroyed last: the scene and its sound manager are gone before the
    // store's root is set back and its folder removed.
    TestSupport::SaveStoreRoot store;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    scene.SetAudio(&audio);
    GameObject* player = scene.CreateObject("SoundPlayer");
    player->AddComponent<Platform::AudioSource>();
    player->SetActive(false);
    GameObject* managers = scene.CreateObject("SoundManager");
    // The manager's object is off while its pool is assigned, so the pool is in place by the time
    // the object is switched on.
    managers->SetActive(false);
    auto* sound = managers->AddComponent<SoundManager>();
    sound->SingSoundPlay_SuperObjectPooler = SuperObjectPooler::GetSuperObjectPooler(player, *managers, "", 2);
    managers->SetActive(true);
    sound->SetSfxVolume(0.8f);

    auto* group = scene.CreateObject("Hit")->AddComponent<Feedbacks>();
    // A member without a clip, placed ahead of the real one, so that the single sound recorded
    // also shows that the group went on past it.
    group->gameObject().AddComponent<FeedbackSound>();
    auto* hit = group->gameObject().AddComponent<FeedbackSound>();
    hit->AC = Platform::AudioClip::Builtin("Click");
    hit->Voluem_float = 0.5f;
    // The strength of 30 has no part in the loudness, which is 0.5 x 0.8 = 0.4.
    group->PlayFeedbacks(30);
    ASSERT_EQ(audio.Played().size(), 1u) << "the member without a clip plays nothing";
    EXPECT_EQ(audio.Played()[0].clip, "Click");
    EXPECT_FLOAT_EQ(audio.Played()[0].volume, 0.4f) << "its factor times the effects' volume";
    EXPECT_FALSE(audio.Played()[0].loop);
}

/// A pop-up's place and size as it runs: rise 2 and drift -1 scripted.
class PopUpTest : public FeedbackTest {
protected:
    static constexpr float kDt = 0.0625f;  // exact in binary: the frames add up to whole steps
    GameObject* copy = nullptr;
    Platform::UIText* label = nullptr;

    void Show(Vec3 at, float rise, float drift) {
        // The numbers must be scripted before the text is played and in the order they are drawn.
        // One more draw ahead of them would move the rise and drift on to the wrong values.
        scene.random().Script({1, rise, drift});  // the pool's pick of its one template first
        texts->PlayFeedbackText(at, {1, 1, 1, 1}, "-5");
        // The last showing copy in pool order is taken for the new one, which holds as long as no
        // other copy is showing.
        copy = Shown().back();
        label = copy->GetComponent<Platform::UIText>();
    }
    Vec3 At() const { return copy->transform().Position(); }
    float ScaleX() const { return copy->transform().LocalScale().x; }
};

TEST_F(PopUpTest, AtTimeScaleOneItRisesGrowsDriftsFadesThenFallsAndShrinksInGameTime) {
    Show({0, 0, 0}, 2, -1);
    EXPECT_EQ(ScaleX(), 1);
    Tick(kDt, 8);  // 0.5 s
    // The first half second carries the copy by the scripted drift and rise, from (0, 0) to (-1,
    // 2), while its scale doubles.
    EXPECT_EQ(At(), (Vec3{-1, 2, 0}));
    EXPECT_EQ(ScaleX(), 2);
    EXPECT_EQ(label->color.a, 1) << "the fade waits 0.5 s";
    Tick(kDt, 4);  // 0.75 s
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_GT(label->color.a, 0);
    EXPECT_LT(label->color.a, 1);
    // The fade is still running at 0.75 s and over by 0.8125 s, so this one frame sees the copy
    // switched off while it is still falling.
    Tick(kDt, 1);  // 0.8125 s
    EXPECT_FALSE(copy->activeSelf()) << "switched off once the fade ends";
    EXPECT_LT(At().y, 2) << "falling";
    Tick(kDt, 3);  // 1 s
    // The fall takes 6 off the height reached, 2 - 6 = -4, within the second half second. It keeps
    // moving the copy even though that is switched off by now.
    EXPECT_EQ(At(), (Vec3{-1, -4, 0})) << "the fall and shrink run on to their end";
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(PopUpTest, AtTimeScaleZeroItStillRisesAndFadesButItsFallAndShrinkWait) {
    scene.clock().SetTimeScale(0);
    Show({3, 1, 0}, 1, 1);
    Tick(kDt, 8);
    // The rise, drift and growth run on real time: with the clock stopped, (3, 1) still becomes
    // (4, 2) after half a second.
    EXPECT_EQ(At(), (Vec3{4, 2, 0}));
    EXPECT_EQ(ScaleX(), 2);
    Tick(kDt, 5);  // 0.8125 s of real time
    EXPECT_FALSE(copy->activeSelf());
    // Two more real seconds, four times as long as the fall takes, to show that it is held back
    // and not merely late.
    Tick(kDt, 32);
    EXPECT_EQ(At(), (Vec3{4, 2, 0})) << "the fall waits for game time";
    EXPECT_EQ(ScaleX(), 2);
    scene.clock().SetTimeScale(1);
    // Half a second of game time is enough for the whole fall, 2 - 6 = -4, so none of it was used
    // up while the clock stood still.
    Tick(kDt, 8);
    EXPECT_EQ(At(), (Vec3{4, -4, 0}));
    EXPECT_EQ(ScaleX(), 1);
}

TEST_F(PopUpTest, AnEarlierFallAddsToTheMovesOfTheCopysNextUse) {
    Show({0, 0, 0}, 0, 0);
    GameObject* first = copy;
    // The fall begins at 0.5 s, that is after 8 frames, so 13 frames leave it 5 steps in with 3 to
    // go.
    Tick(kDt, 13);  // off at 0.8125 s, its fall at 5 of its 8 steps
    ASSERT_FALSE(first->activeSelf());
    // With rise and drift both 0, the new use adds no movement of its own, so a change in height
    // can only come from the earlier fall.
    Show({5, 5, 0}, 0, 0);
    ASSERT_EQ(copy, first) << "the pool hands the same copy out again";
    Tick(kDt, 3);
    // The rest of the eased fall: -6 x (1 - (5/8)(2 - 5/8)).
    EXPECT_FLOAT_EQ(At().y, 5 - 6 * (1 - 0.625f * 1.375f));
    EXPECT_EQ(At().x, 5);
}

TEST_F(FeedbackTest, ThePlayersTextFadesAfterItsDurationInGameTime) {
    GameObject* object = scene.CreateObject("PlayerText");
    auto* label = object->AddComponent<Platform::UIText>();
    auto* canvas = object->AddComponent<Platform::Canvas>();
    auto* play = object->AddComponent<SingPlayerTextPlay>();
    play->text = label;
    play->canvas = canvas;
    play->duration = 1;
    object->SetActive(false);
    // At double speed, four frames of 0.125 s are the full second of the text's duration, though
    // only half a second of real time.
    scene.clock().SetTimeScale(2);
    play->Init("满", {1, 2, 0}, {0, 1, 0, 1}, 9);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(canvas->sortingOrder, 9);
    EXPECT_EQ(label->text, "满");
    Tick(0.125f, 4);  // 1 s of game time
    EXPECT_EQ(label->color.a, 1);
    // Half a second of game time after the duration, the fade is complete and the object is off.
    Tick(0.125f, 2);  // 1.5 s
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(label->color.a, 0);
    EXPECT_EQ(object->transform().Position(), (Vec3{1, 2, 0})) << "it does not move";
}

TEST_F(FeedbackTest, AManagerWithoutAPoolShowsNothingAndSaysSo) {
    texts->Text_SuperObjectPooler = nullptr;
    texts->PlayFeedbackText({}, {}, "-1");
    // A text that cannot be shown uses up no drawing order, so the number stays at 0.
    EXPECT_EQ(texts->sort, 0);
    EXPECT_EQ(log.Count(Level::Warning, "no text pool"), 1);
}

}  // namespace
}  // namespace Velk::Tool
