#pragma once
// The drag state of the player's hands.
#include "battle/items/input_state.hpp"
#include "toolkit/super_singleton.hpp"

#include <string_view>

namespace Velk::Engine {

/// The state itself lives in InputStateHolder, where the battle model's items reach it.
class InputManager : public Velk::Tool::SuperSingleton<InputManager>, public InputStateHolder {
public:
    static constexpr std::string_view kTypeName = "InputManager";
};

}  // namespace Velk::Engine
