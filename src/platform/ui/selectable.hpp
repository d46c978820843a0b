#pragma once
// An element the player can select; the event system keeps which one is selected.
#include "platform/core/scene.hpp"

namespace Platform {

class Selectable : public Component {
public:
    bool interactable = true;

    /// Whether this object is the event system's current selection.
    bool IsSelected() const;
};

}  // namespace Platform
