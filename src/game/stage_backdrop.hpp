#pragma once
// The shop's and the battle's own backdrop, so what lies under the world in those phases is not
// the title the login and the main menu show.
#include "battle/battle_state.hpp"
#include "platform/core/scene.hpp"

namespace Velk::Engine {

/// Its object's children are shown while a run is under way (every battle state but MainUI) and
/// hidden in the main menu's state. It follows the battle state from its first frame on.
class StageBackdrop : public Platform::Component {
public:
    void Start() override;
    void Show(BattleState state);
};

}  // namespace Velk::Engine
