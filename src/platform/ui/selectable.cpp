/*
 * Compares this object with the selection held by the scene's event system; without an event
 * system nothing counts as selected.
 */
#include "platform/ui/selectable.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/ui/event_system.hpp"

namespace Platform {

PLATFORM_COMPONENT(Selectable, "Selectable", Field("interactable", &Selectable::interactable));

bool Selectable::IsSelected() const {
    const EventSystem* events = EventSystem::Current(scene());
    return events && events->currentSelectedGameObject() == &gameObject();
}

}  // namespace Platform
