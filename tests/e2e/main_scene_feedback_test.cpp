// The main scene's fighters react to hits, heals and blocks, and each has its battle widget.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/widgets/bar_ctr.hpp"
#include "game/battle_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/core/log.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/save_store_root.hpp"
#include "toolkit/feedback_text_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::GameObject;

// Drives the shipped main scene without a window and checks what the fighters show and play when
// their health changes, and how their widgets follow the battle state. The fixture loads the scene
// and runs one frame before a test body starts, so fighters and widgets have already started. The
// tests then call Health and BattleManager directly and read the outcome back from the scene:
// active pooled objects, recorded clips, colours and widget texts. Game time moves only when a
// test ticks the scene, so texts, flashes and sparks end only after enough frames.
class MainSceneFeedback : public ::testing::Test {
protected:
    // As the first member it is built before the scene loads, so errors logged while loading count
    // in the checks at the end of the tests.
    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;
    Platform::NullAudio audio;  // outlives the scene's sources
    Platform::Scene scene;
    // Owned by the scene; SetUp fills it in.
    BattleManager* battle = nullptr;

    // A failed ASSERT here makes gtest skip the test body, which is why the tests use battle
    // without checking it. TearDown still runs.
    void SetUp() override {
        Platform::Assets::UnloadAll();
        scene.SetAudio(&audio);
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        battle = scene.FindObjectOfType<BattleManager>();
        ASSERT_NE(battle, nullptr);
        scene.Tick(1.f / 60);  // the game's start: the fighters, then the widgets
    }
    // Runs while the members still exist, so the scene is alive, but already without audio, when
    // the assets are unloaded.
    void TearDown() override {
        scene.SetAudio(nullptr);
        Platform::Assets::UnloadAll();
    }
    /// The floating texts showing now.
    std::vector<std::string> Texts() const {
        // Pooled copies stay in their pool's list when hidden, so activeSelf tells which are
        // showing. The result follows pool order, not the order of appearance, so callers sort it.
        std::vector<std::string> out;
        const auto* manager = scene.FindObjectOfType<Velk::Tool::FeedbackTextManager>();
        for (const auto& entry : manager->Text_SuperObjectPooler->ObjectsToPool)
            for (const auto& copy : entry._objectPool->PooledObjects)
                if (copy->activeSelf()) out.push_back(copy->GetComponent<Platform::UIText>()->text);
        return out;
    }
    /// The clips played from the `from`-th play on, in name order.
    std::vector<std::string> SoundsSince(std::size_t from) const {
        // The caller passes the number of plays counted before its action. Sorting makes the order
        // of plays within one action irrelevant.
        std::vector<std::string> out;
        for (std::size_t i = from; i < audio.Played().size(); ++i) out.push_back(audio.Played()[i].clip);
        std::sort(out.begin(), out.end());
        return out;
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(1.f / 60);
    }
};

TEST_F(MainSceneFeedback, EachKindOfHitShowsItsTextAndPlaysItsSound) {
    for (const Platform::Ref<Character>* side : {&battle->Player_Character, &battle->Enemy_Character}) {
        Character& fighter = **side;
        SCOPED_TRACE(fighter.gameObject().name);
        fighter.gameObject().SetActive(true);  // the opponent shows only in battles
        Health& health = *fighter.Player_Health;
        // The action is a plain function pointer, so its lambda cannot capture; the fighter and
        // its health come in as arguments.
        struct Case {
            const char* name;
            void (*act)(Health&, Character&);
            std::vector<std::string> texts;
            std::vector<std::string> sounds;
        };
        // Cases run in order on one fighter, each starting from the state the last one left. The
        // death stays at the end because Resurrection comes only after the loop. The number shown
        // drops the fraction: 12.7 gives -12, not -13. The Buffer death shows its own text and no
        // damage number.
        const Case cases[] = {
            {"a hit", [](Health& h, Character&) { h.Damage(12.7f, DamageType::Normal); }, {"-12"}, {"Hit"}},
            {"a critical hit",
             [](Health& h, Character&) { h.Damage(20, DamageType::CriticalHit); },
             {"暴击 -20"},
             {"CriticalHit"}},
            {"a miss", [](Health& h, Character&) { h.Damage(0, DamageType::Missed); }, {"闪避"}, {"Miss"}},
            {"a heal", [](Health& h, Character&) { h.AddHP_float(5); }, {"+5"}, {"Heal"}},
            {"a blocked hit",
             [](Health& h, Character& c) {
                 // A shield of 10 takes the whole hit of 4, so the damage text reads -0 and the
                 // hit sound still plays beside the block sound.
                 c._CharacterShield->AddShield(10);
                 h.Damage(4, DamageType::Normal);
             },
             {"格挡", "-0"},
             {"Block", "Hit"}},
            {"a death", [](Health& h, Character&) { h.Damage(1000, DamageType::Buffer); }, {"阵亡"}, {"Death"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const std::size_t before = audio.Played().size();
            c.act(health, fighter);
            // Shown and expected texts are both sorted before comparing. The sounds column is
            // compared as written, so its entries must already be in name order.
            std::vector<std::string> shown = Texts();
            std::sort(shown.begin(), shown.end());
            std::vector<std::string> expected = c.texts;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(SoundsSince(before), c.sounds);
            // One second of game time. A text still active here would turn up in the next case's
            // list.
            Tick(60);  // every text has gone
        }
        health.Resurrection();  // its heal text shows the difference
        // Texts() reads one manager for both fighters, so this text must be gone before the other
        // fighter's first case.
        Tick(60);
    }
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

TEST_F(MainSceneFeedback, AHitFlashesTheFighterAndSparksOnIt) {
    Character& player = *battle->Player_Character;
    // The flash colours the clear silhouette over the figure, not the figure's own parts.
    auto* model = player.Model_Object->Find("Flash")->GetComponentInChildren<Platform::SpriteRenderer>();
    ASSERT_NE(model, nullptr);
    // Read before the hit, so the end of the flash is checked against whatever colour the scene
    // gives.
    const Platform::Color own = model->color;
    player.Player_Health->Damage(3, DamageType::Normal);
    Tick(6);  // 0.1 s
    EXPECT_EQ(model->color, (Platform::Color{1, 0, 0, 1}));
    const GameObject* sparks = scene.Find("[SuperObjectPooler][Hit]HitSpark");
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(std::any_of(sparks->Children().begin(), sparks->Children().end(),
                            [](const GameObject* s) { return s->activeSelf(); }));
    // Now 18 frames, 0.3 s, after the hit: the flash must have given the colour back and no spark
    // may be active.
    Tick(12);
    EXPECT_EQ(model->color, own);
    EXPECT_TRUE(std::none_of(sparks->Children().begin(), sparks->Children().end(), [](const GameObject* s) {
        return s->activeSelf();
    })) << "a spark ends itself";
}

TEST_F(MainSceneFeedback, EachFighterHasAWidgetShownInBattleAndHiddenInTheShop) {
    // The argument takes in inactive objects; the widgets are still hidden at this point, as the
    // loop below checks.
    std::vector<BarCtr*> widgets = scene.FindObjectsOfType<BarCtr>(true);
    // Fatal, because the next lines index both entries. The checks below also rely on the order:
    // the player's widget first, the enemy's second.
    ASSERT_EQ(widgets.size(), 2u);
    EXPECT_EQ(widgets[0]->player.Get(), battle->Player_Character.Get());
    EXPECT_EQ(widgets[1]->player.Get(), battle->Enemy_Character.Get());
    EXPECT_NE(widgets[0]->BufferUI_SuperObjectPooler->PoolName, widgets[1]->BufferUI_SuperObjectPooler->PoolName);
    for (BarCtr* w : widgets) {
        EXPECT_FALSE(w->gameObject().activeSelf());
        EXPECT_EQ(w->_CharacterHandleBlue.Get(), w->player->_CharacterHandleBlue.Get());
        EXPECT_EQ(w->CharacterName_Text->text, w->player->CharacterName);
    }
    // No frame is ticked from here to the end, so widgets, icons and health text must change
    // within the calls themselves.
    battle->ChangeBattleState(BattleState::Battle);
    battle->Player_Character->AddBuff(9, 3);
    battle->Player_Character->AddBuff(0, 1);
    for (BarCtr* w : widgets) EXPECT_TRUE(w->gameObject().activeSelf());
    // Each active child adds one. The two AddBuff calls differ in their first argument and give
    // one icon each; the 3 does not multiply the first one's icon.
    int icons = 0;
    for (const GameObject* icon : widgets[0]->Context->Children()) icons += icon->activeSelf();
    EXPECT_EQ(icons, 2);
    battle->Player_Character->Player_Health->Damage(37.6f, DamageType::Buffer);
    // 100 less 37.6 leaves 62.4, shown as 62.
    EXPECT_EQ(widgets[0]->Blood_SuperProgressBar->Value_Text->text, "62/100");
    battle->ChangeBattleState(BattleState::Store);
    for (BarCtr* w : widgets) EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_EQ(log.Count(Platform::Log::Level::Error, ""), 0);
}

}  // namespace
}  // namespace Velk::Engine
