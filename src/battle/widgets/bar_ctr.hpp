#pragma once
// A fighter's battle widget: health and mana bars, buff icons with their counts, shield, name.
#include "battle/battle_state.hpp"
#include "battle/holder_link.hpp"
#include "platform/ui/ui_text.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/super_progress_bar.hpp"

namespace Velk::Engine {

class Character;
class CharacterHandleBlue;
class ShieldUICtr;

/// Shown when a battle begins to fight (state Battle), hidden when the shop opens (Store); in
/// between it follows its fighter through events only. Its listeners are added once, at its
/// start, and live as long as it does.
///
/// Each widget pools its icons under a pool name of its own: pools are shared by name, and the
/// rebuild switches off every copy of its pool.
class BarCtr : public Platform::Component {
public:
    Platform::Ref<Velk::Tool::SuperProgressBar> Blood_SuperProgressBar;       // scene
    Platform::Ref<Velk::Tool::SuperProgressBar> MP_SuperProgressBar;          // scene
    Platform::Ref<Character> player;                                          // scene
    Platform::Ref<CharacterHandleBlue> _CharacterHandleBlue;                  // scene
    Platform::Ref<Velk::Tool::SuperObjectPooler> BufferUI_SuperObjectPooler;  // scene
    /// The row the icons are put under.
    Platform::Ref<Platform::GameObject> Context;         // scene
    Platform::Ref<ShieldUICtr> _ShieldUICtr;             // scene
    Platform::Ref<Platform::UIText> CharacterName_Text;  // scene

    /// After the game's start, which initialises the fighters (health, shield) it reads.
    int ExecutionOrder() const override { return 100; }
    /// Bars, state and layer listeners, hidden, shield, name; in that order.
    void Start() override;

    /// Battle shows the widget, Store hides it; other states leave it as it is.
    void ctr(BattleState state);
    void Open();
    void close();
    /// Every icon off, then one per kind with at least one layer, in buff-id order.
    void UpdateBufferUI();

private:
    HolderLink<BattleStateHolder> state_;
};

}  // namespace Velk::Engine
