/*
 * Checks a fighter's on-screen widget (health and mana bars, shield number, name and buff icon
 * row) by building it by hand in a bare scene and reading back what its parts show. The fixture
 * supplies two fighters, an object that announces battle states and an inactive icon template.
 * Tests call MakeWidget, tick one frame so the widget can start, then change the fighter or
 * announce a state and look at texts, fills, colours and active flags. Announcements decide
 * whether the widget is visible and can rebuild the icon row; layer, damage, mana and shield
 * changes reach it through the fighter's events.
 */
#include "battle/widgets/bar_ctr.hpp"

#include "battle/battle_state.hpp"
#include "battle/widgets/shield_ui_ctr.hpp"
#include "battle/widgets/single_buffer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/fighter_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::GameObject;
using Testing::Fighter;
using Velk::Tool::SuperProgressBar;

/// Stands in the scene where the game's BattleManager would.
class StateHolder : public Platform::Component, public BattleStateHolder {
public:
    void Announce(BattleState s) {
        // The state is stored before the event goes out, so a handler that reads
        // currentBattleState already sees the new value. The event is raised even when the state
        // has not changed, which the icon row test relies on.
        currentBattleState = s;
        OnBattleStateChanged.Raise(s);
    }
};

/// One fighter's widget as the scene wires it, made before its first frame.
struct Widget {
    BarCtr* ctr = nullptr;
    SuperProgressBar* health = nullptr;
    SuperProgressBar* mana = nullptr;
    ShieldUICtr* shield = nullptr;
    Platform::UIText* name = nullptr;
    GameObject* row = nullptr;
};

class BarCtrTest : public ::testing::Test {
protected:
    // Declared first because the initialisers of state, a, b and icon create their objects in it,
    // and members are initialised in declaration order.
    Platform::Scene scene;
    StateHolder* state = scene.CreateObject("Battle")->AddComponent<StateHolder>();
    Fighter a = Testing::BuildFighter(scene, {.name = "A", .hp = 100});
    Fighter b = Testing::BuildFighter(scene, {.name = "B", .hp = 100});
    GameObject* icon = MakeIcon();

    // Regeneration is stopped after Init so that mana stays where a test puts it; otherwise the
    // ticks could move a text such as "4/10" before it is compared.
    BarCtrTest() {
        a.character->Init();
        b.character->Init();
        a.mana->StopRegenMP();
        b.mana->StopRegenMP();
    }

    // Each sprite is named after its index, so a buff kind's id can be read back from an icon:
    // kind 9 gets the sprite named "9".
    static std::vector<Platform::SpritePtr> Sprites() {
        std::vector<Platform::SpritePtr> out;
        for (int id = 0; id < kBuffKindCount; ++id) {
            out.push_back(Platform::Sprite::Generated(std::to_string(id), Platform::SpriteShape::Rectangle));
        }
        return out;
    }
    // The template itself is switched off and stays outside the rows; MakeWidget hands it to each
    // pool as the object to make icons from.
    GameObject* MakeIcon() {
        GameObject* object = scene.CreateObject("BuffIcon");
        auto* single = object->AddComponent<SingleBuffer>();
        single->ArrayBuffer = Sprites();
        single->_Image = scene.CreateObject("Icon", object)->AddComponent<Platform::Image>();
        single->_Text = scene.CreateObject("Count", object)->AddComponent<Platform::UIText>();
        object->SetActive(false);
        return object;
    }
    static SuperProgressBar* Bar(Platform::Scene& scene, GameObject* parent, const char* name) {
        GameObject* object = scene.CreateObject(name, parent);
        auto* bar = object->AddComponent<SuperProgressBar>();
        bar->Bar_Image = scene.CreateObject("Fill", object)->AddComponent<Platform::Image>();
        bar->DelayedBar_Image = scene.CreateObject("Trail", object)->AddComponent<Platform::Image>();
        bar->Value_Text = scene.CreateObject("Value", object)->AddComponent<Platform::UIText>();
        return bar;
    }
    // Components are added first and their fields filled in afterwards, so no frame may run until
    // this returns. The two widgets of one scene need different pool names.
    Widget MakeWidget(const Fighter& f, const std::string& poolName) {
        Widget w;
        GameObject* root = scene.CreateObject(f.object->name + "Widget");
        root->AddComponent<Platform::Canvas>();
        w.health = Bar(scene, root, "Health");
        w.mana = Bar(scene, root, "Mana");
        GameObject* shieldObject = scene.CreateObject("Shield", root);
        w.shield = shieldObject->AddComponent<ShieldUICtr>();
        w.shield->Shield_Text = scene.CreateObject("Points", shieldObject)->AddComponent<Platform::UIText>();
        // The shield display gets the same bar as the health display, which is why a shield change
        // can recolour the health fill.
        w.shield->Red_SuperProgressBar = w.health;
        w.name = scene.CreateObject("Name", root)->AddComponent<Platform::UIText>();
        w.row = scene.CreateObject("Row", root);
        w.ctr = root->AddComponent<BarCtr>();
        w.ctr->Blood_SuperProgressBar = w.health;
        w.ctr->MP_SuperProgressBar = w.mana;
        w.ctr->player = f.character;
        w.ctr->_CharacterHandleBlue = f.mana;
        w.ctr->BufferUI_SuperObjectPooler =
            Velk::Tool::SuperObjectPooler::GetSuperObjectPooler(icon, *root, poolName, 3);
        w.ctr->Context = w.row;
        w.ctr->_ShieldUICtr = w.shield;
        w.ctr->CharacterName_Text = w.name;
        return w;
    }
    /// The icons showing in the row, as "sprite:count", left to right.
    static std::vector<std::string> Icons(const Widget& w) {
        std::vector<std::string> out;
        for (const GameObject* child : w.row->Children()) {
            // A switched-off icon that still hangs under the row does not count as showing.
            if (!child->activeSelf()) continue;
            const auto* single = child->GetComponent<SingleBuffer>();
            const Platform::SpritePtr& sprite = single->_Image->sprite;
            out.push_back((sprite ? sprite->Name() : "none") + ":" + single->_Text->text);
        }
        return out;
    }
    static float Fill(const SuperProgressBar* bar) { return bar->Bar_Image->fillAmount; }
    // Each frame advances the scene by 0.05 s, so Tick(5) covers a quarter of a second.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(0.05f);
    }
};

TEST_F(BarCtrTest, ItStartsHiddenAndShowsItsFightersBarsShieldAndName) {
    // Both values are set before the widget exists, so it has to read them from the fighter when
    // it starts rather than learn them from an event.
    a.health->HP_float = 37.6f;
    a.mana->MP_float = 4;
    a.character->CharacterName = "<color=#FF0000>剑修</color>";
    Widget w = MakeWidget(a, "A");
    Tick();
    EXPECT_FALSE(w.ctr->gameObject().activeSelf()) << "hidden until the battle begins";
    EXPECT_EQ(w.health->Value_Text->text, "37/100");
    EXPECT_EQ(w.mana->Value_Text->text, "4/10");
    // The text cuts 37.6 to 37, but the fill uses the exact ratio 37.6 / 100 = 0.376. Texts are
    // compared after one frame, fills after five more.
    Tick(5);
    EXPECT_FLOAT_EQ(Fill(w.health), 0.376f);
    EXPECT_FLOAT_EQ(Fill(w.mana), 0.4f);
    EXPECT_EQ(w.name->text, "<color=#FF0000>剑修</color>");
    EXPECT_FALSE(w.name->richText) << "a name from a snapshot is never read as markup";
    EXPECT_FALSE(w.shield->gameObject().activeSelf()) << "no shield points";
    EXPECT_EQ(w.health->Bar_Image->color, (Platform::Color{1, 0, 0, 1}));

    // It follows its fighter through events.
    a.health->Damage(10, DamageType::Normal);
    // 37.6 - 10 leaves 27.6, again cut to a whole number. No tick is needed: the text changes
    // within the Damage call.
    EXPECT_EQ(w.health->Value_Text->text, "27/100");
    a.mana->ReduceMP_float(3);
    EXPECT_EQ(w.mana->Value_Text->text, "1/10");
    a.character->SetCharacterName("符修");
    EXPECT_EQ(w.name->text, "符修");
}

TEST_F(BarCtrTest, ItShowsInBattleHidesInTheShopAndOtherwiseStaysAsItIs) {
    Widget w = MakeWidget(a, "A");
    Tick();
    // The order matters, since a state that neither shows nor hides keeps what the previous step
    // left. Started gives false while the widget is still hidden and true after Battle has shown
    // it; Lost gives true before Store and false after it.
    const std::pair<BattleState, bool> steps[] = {
        {BattleState::MainUI, false}, {BattleState::Started, false}, {BattleState::Battle, true},
        {BattleState::Won, true},     {BattleState::Lost, true},     {BattleState::Started, true},
        {BattleState::Store, false},  {BattleState::Lost, false},
    };
    for (const auto& [s, shown] : steps) {
        state->Announce(s);
        EXPECT_EQ(w.ctr->gameObject().activeSelf(), shown) << static_cast<int>(s);
    }
}

TEST_F(BarCtrTest, TheIconRowShowsEachKindWithLayersInIdOrderAndIsRebuiltOnEveryChange) {
    Widget w = MakeWidget(a, "A");
    Tick();
    state->Announce(BattleState::Battle);
    a.character->AddBuff(9, 3);
    a.character->AddBuff(0, 1);
    EXPECT_EQ(Icons(w), (std::vector<std::string>{"0:1", "9:3"})) << "spike, then poison";
    a.character->AddBuff(9, -3);
    EXPECT_EQ(Icons(w), (std::vector<std::string>{"0:1"})) << "a kind at 0 loses its icon";
    // The second argument is a signed change. Above, 3 - 3 brought kind 9 to 0; here kind 4 drops
    // to -2 and gets no icon either.
    a.character->AddBuff(4, -2);
    a.character->AddBuff(19, 2);
    a.character->AddBuff(12, 1);
    EXPECT_EQ(Icons(w), (std::vector<std::string>{"0:1", "12:1", "19:2"})) << "none for negative layers";

    // Written directly, without a layer event: the next announcement rebuilds the row, also of
    // an unchanged state.
    a.character->_FrostSlowDebuff.Count = 5;
    state->Announce(BattleState::Battle);
    EXPECT_EQ(Icons(w), (std::vector<std::string>{"0:1", "8:5", "12:1", "19:2"}));
    // Switched-off children are checked too: making, reusing and reparenting icons must leave
    // their scale at 1.
    for (const GameObject* child : w.row->Children()) EXPECT_EQ(child->transform().LocalScale().x, 1);
}

TEST_F(BarCtrTest, WhenItShowsItsRowHoldsOnlyTheLayersOfTheNewBattle) {
    Widget w = MakeWidget(a, "A");
    Tick();
    state->Announce(BattleState::Battle);
    a.character->AddBuff(9, 3);
    a.character->AddBuff(1, 2);
    state->Announce(BattleState::Won);
    state->Announce(BattleState::Store);

    // The next battle: Started, then the layers reset without an event, then battle-start
    // skills give layers, then Battle.
    state->Announce(BattleState::Started);
    a.character->ResetAllBuffs();
    EXPECT_EQ(Icons(w), (std::vector<std::string>{"1:2", "9:3"})) << "hidden, the row keeps the last battle's";
    a.character->_ShieldBarrierBuff.Count = 2;
    state->Announce(BattleState::Battle);
    EXPECT_TRUE(w.ctr->gameObject().activeSelf());
    // The rebuild on Battle reads the fighter's counts afresh, so kinds 1 and 9 are gone and kind
    // 18 appears although its count was written without an event.
    EXPECT_EQ(Icons(w), (std::vector<std::string>{"18:2"}));
}

TEST_F(BarCtrTest, EachWidgetKeepsItsOwnIconsUnderItsOwnPoolName) {
    Widget wa = MakeWidget(a, "A");
    Widget wb = MakeWidget(b, "B");
    Tick();
    state->Announce(BattleState::Battle);
    a.character->AddBuff(2, 1);
    b.character->AddBuff(5, 4);
    // This second change rebuilds A's row while B's already holds an icon. If both widgets drew on
    // one pool, taking back A's icons could take B's as well.
    a.character->AddBuff(3, 1);
    EXPECT_EQ(Icons(wa), (std::vector<std::string>{"2:1", "3:1"}));
    EXPECT_EQ(Icons(wb), (std::vector<std::string>{"5:4"})) << "the other's rebuild left it alone";
}

TEST_F(BarCtrTest, TheShieldNumberRoundsHalvesToEvenAndTheBarTellsWhetherThereIsOne) {
    Widget w = MakeWidget(a, "A");
    Tick();
    // The bar field is the expected colour of the health fill: white while there are shield
    // points, red without. The text is compared only where shown is true.
    struct Case {
        float points;
        bool shown;
        const char* text;
        Platform::Color bar;
    };
    const Platform::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    // Ties go to the even neighbour (2.5 to 2, 3.5 to 4), other values to the nearest (6.6 to 7).
    // Visibility depends on the raw points, not on the rounded number: 0.4 shows "0" on a white
    // bar, while 0 and -1 hide the number. 3e9 does not fit an int and is capped at 2147483647.
    const Case cases[] = {
        {2.5f, true, "2", white}, {3.5f, true, "4", white}, {7.5f, true, "8", white},
        {6.5f, true, "6", white}, {6.6f, true, "7", white}, {0.4f, true, "0", white},
        {0, false, "0", red},     {-1, false, "0", red},    {3e9f, true, "2147483647", white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        // Writing the field tells nobody, so the event is raised by hand for the widget to notice
        // the new points.
        a.shield->Shield_float = c.points;
        a.shield->ChangeShield.Raise();
        EXPECT_EQ(w.shield->gameObject().activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(w.shield->Shield_Text->text, c.text);
        }
        EXPECT_EQ(w.health->Bar_Image->color, c.bar);
    }
    // A hit the shield absorbs in part updates the number through the shield's own event.
    a.shield->Shield_float = 10;
    a.health->Damage(2.5f, DamageType::Normal);
    EXPECT_EQ(w.shield->Shield_Text->text, "8") << "7.5 rounds to 8";
}

}  // namespace
}  // namespace Velk::Engine
