#pragma once
// What a component implements to hear the event system's pointer events.
#include "platform/core/math.hpp"

namespace Platform {

class GameObject;

struct PointerEventData {
    /// Input's pointer id: PointerEvent::kMouse for the mouse, finger ids for touches.
    int pointerId = 0;
    /// Logical pixels.
    Vec2 position{};
    Vec2 delta{};
    /// The object the pointer is over (the topmost element's), or nullptr.
    GameObject* pointerCurrentRaycast = nullptr;
};

/// Mixed into a component. The event system sends each event to the nearest object, from the
/// element hit upwards, that carries a handler; every handler on that object hears it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    /// Sent to the object that got the down, wherever the pointer is then.
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    /// The pointer moved while held, after going down on this object.
    virtual void OnDrag(const PointerEventData&) {}
    /// The interface's submit action on the selected object.
    virtual void OnSubmit() {}
};

}  // namespace Platform
