#pragma once
// The battle state that decides what may act, and the holder the battle model reads it from.
#include "platform/core/events.hpp"

namespace Velk::Engine {

enum class BattleState { MainUI = 0, Store = 1, Started = 2, Battle = 3, Won = 4, Lost = 5 };

class BattleStateChangedEvent : public Platform::Event<BattleState> {};

/// The battle model reads the state here because it cannot see the game layer's BattleManager,
/// which derives from this holder and is the only writer.
class BattleStateHolder {
public:
    virtual ~BattleStateHolder() = default;

    BattleState currentBattleState = BattleState::MainUI;
    /// Raised with the new state on every assignment, also when the state does not change.
    BattleStateChangedEvent OnBattleStateChanged;
};

}  // namespace Velk::Engine
