#pragma once
// The drag state: whether the player holds a bag, a tool or nothing, and which item.
#include "platform/core/events.hpp"
#include "platform/core/object.hpp"

namespace Velk::Engine {

class Item;

enum class InputState { None = 0, DraggingBackpackItem = 1, DraggingToolItem = 2 };

/// Held here for the battle model (items write it, overlays read it); the game layer's
/// InputManager derives from it.
class InputStateHolder {
public:
    virtual ~InputStateHolder() = default;

    /// Raised when the drag state changes, never for an unchanged value.
    Platform::Event<> OnStateChange;
    /// The item being held; a plain field, writing it raises nothing.
    Platform::Ref<Item> currentItem;

    InputState CurrentState() const { return currentState; }
    void SetCurrentState(InputState value) {
        if (value == currentState) return;
        currentState = value;
        OnStateChange.Raise();
    }

private:
    InputState currentState = InputState::None;
};

}  // namespace Velk::Engine
