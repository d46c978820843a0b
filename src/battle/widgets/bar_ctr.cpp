/*
 * Ties a fighter's health, mana, shield, name and buffs to one widget. For the bars, shield and
 * name, Start writes the current value and then subscribes to its change event, so the display is
 * right before the first event arrives. The battle state shows or hides the whole object, and both
 * state and buff changes rebuild the icon row from pooled objects.
 */
#include "battle/widgets/bar_ctr.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_blue.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/widgets/shield_ui_ctr.hpp"
#include "battle/widgets/single_buffer.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(BarCtr, "BarCtr", Field("Blood_SuperProgressBar", &BarCtr::Blood_SuperProgressBar),
                   Field("MP_SuperProgressBar", &BarCtr::MP_SuperProgressBar), Field("player", &BarCtr::player),
                   Field("_CharacterHandleBlue", &BarCtr::_CharacterHandleBlue),
                   Field("BufferUI_SuperObjectPooler", &BarCtr::BufferUI_SuperObjectPooler),
                   Field("Context", &BarCtr::Context), Field("_ShieldUICtr", &BarCtr::_ShieldUICtr),
                   Field("CharacterName_Text", &BarCtr::CharacterName_Text));

using Platform::Ref;
using Platform::Vec2;
using Velk::Tool::SuperProgressBar;

void BarCtr::Start() {
    Character* fighter = player.Get();
    if (!fighter) {
        Platform::Log::Error("{}: its BarCtr follows no fighter", gameObject().name);
        return;
    }

    if (Health* health = fighter->Player_Health.Get()) {
        if (SuperProgressBar* bar = Blood_SuperProgressBar.Get()) {
            // The pair is the current value, then the maximum; HealthChange passes its Vec2 to the
            // same call.
            bar->SetBar({health->HP_float, health->MaxHP_float});
            // Bound to the bar, not to this component: the captured raw pointer is used only while
            // the bar exists to receive the call.
            health->HealthChange.Add(*bar, [bar](Vec2 v) { bar->SetBar(v); });
        }
    } else {
        Platform::Log::Error("{}: {} has no health to show", gameObject().name, fighter->gameObject().name);
    }
    // Mana is optional: without it the bar is left as it is and nothing is logged, unlike missing
    // health.
    if (CharacterHandleBlue* mana = _CharacterHandleBlue.Get()) {
        if (SuperProgressBar* bar = MP_SuperProgressBar.Get()) {
            bar->SetBar({mana->MP_float, mana->MaxMP_float});
            mana->MPChange.Add(*bar, [bar](Vec2 v) { bar->SetBar(v); });
        }
    }

    // The listener that shows the widget comes before the one that rebuilds the row, so the
    // row is rebuilt from the current layers as the widget shows itself.
    BattleStateHolder* holder = state_.Get(scene());
    if (!holder) Platform::Log::Warning("{}: no battle state to follow; the widget stays hidden", gameObject().name);
    if (holder) holder->OnBattleStateChanged.Add(*this, [this](BattleState s) { ctr(s); });
    fighter->BufferChange.Add(*this, [this] { UpdateBufferUI(); });
    if (holder) holder->OnBattleStateChanged.Add(*this, [this](BattleState) { UpdateBufferUI(); });

    // The widget starts hidden. The listeners are already in place, so the change to Battle opens
    // it through ctr.
    close();

    // The fighter's own reference comes first; the ability lookup is used only when that is empty.
    // With neither, the view shows 0 and follows nothing.
    CharacterShield* shield = fighter->_CharacterShield.Get();
    if (!shield) shield = fighter->GetAbility<CharacterShield>();
    if (ShieldUICtr* view = _ShieldUICtr.Get()) {
        view->UIUpdate(shield ? shield->Shield_float : 0.f);
        if (shield) {
            // The listener is bound to the view, which says nothing about the shield's lifetime,
            // so the shield is held by Ref and checked at each call.
            Ref<CharacterShield> source = shield;
            shield->ChangeShield.Add(*view, [view, source] {
                if (CharacterShield* s = source.Get()) view->UIUpdate(s->Shield_float);
            });
        }
    }

    if (Platform::UIText* name = CharacterName_Text.Get()) {
        // An opponent's name comes from a downloaded snapshot: never read as markup.
        name->richText = false;
        name->text = fighter->CharacterName;
        Ref<Character> source = fighter;
        fighter->NameChange.Add(*name, [name, source] {
            if (Character* c = source.Get()) name->text = c->CharacterName;
        });
    }
}

// A state other than these two leaves the widget as it is, shown or hidden.
void BarCtr::ctr(BattleState state) {
    if (state == BattleState::Battle) Open();
    else if (state == BattleState::Store) close();
}

void BarCtr::Open() { gameObject().SetActive(true); }

void BarCtr::close() { gameObject().SetActive(false); }

// Rebuilds the whole row instead of changing single icons. With counts 3, 0 and 1 for three
// successive ids, two icons are filled, showing 3 and 1.
void BarCtr::UpdateBufferUI() {
    Velk::Tool::SuperObjectPooler* pooler = BufferUI_SuperObjectPooler.Get();
    Character* fighter = player.Get();
    if (!pooler || !fighter) return;
    // The old icons go first; otherwise each rebuild would add a second set beside them.
    pooler->DestoryAll();
    Platform::GameObject* row = Context.Get();
    for (int id = 0; id < kBuffKindCount; ++id) {
        const BuffBase* buff = fighter->Buff(id);
        // A kind the fighter has no buff object for counts as zero layers and gets no icon.
        const int Count = buff ? buff->Count : 0;
        if (Count <= 0) continue;
        Platform::GameObject* icon = pooler->GetPooledObject();
        // An empty pool result skips this icon only; the remaining kinds are still tried.
        if (!icon) continue;
        icon->SetParent(row, false);
        // On the row's line; the row's layout places it across.
        icon->transform().SetLocalPosition({0, 0, 0});
        icon->transform().SetLocalScale({1, 1, 1});
        if (SingleBuffer* single = icon->GetComponent<SingleBuffer>()) single->set(id, Count);
        // Activated last, once parent, scale and count are set, so the icon does not appear with
        // what it showed before.
        icon->SetActive(true);
    }
}

}  // namespace Velk::Engine
