#pragma once
// Pointer presses on colliders: the receiver of the scene's Input after the interface
// (ReceiverPriority::kColliders), so an element under the pointer takes a press first.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/input/pointer_dispatch.hpp"

#include <optional>

namespace Platform {

/// Mixed into a component to hear the pointer on the box and polygon colliders of its object and of its
/// children: the nearest object from the collider upwards that carries a handler gets them.
class ColliderPointerHandler {
public:
    virtual ~ColliderPointerHandler() = default;
    /// The pointer went down on a collider.
    virtual void OnMouseDown(const PointerEvent&) {}
    /// Every frame after the press while that pointer stays down; the position is where it is now.
    virtual void OnMouseDrag(const PointerEvent&) {}
    /// That pointer went up, wherever it is then.
    virtual void OnMouseUp(const PointerEvent&) {}
};

/// One per scene. A press picks, of the active and enabled box and polygon colliders under the pointer, the
/// nearest to the camera (smallest world z), then the one drawn highest (sorting layer, order of
/// a sprite on the collider's object). The mouse's left button and the fingers press; one
/// pointer holds at a time, and presses of other pointers meanwhile pass on untouched (a second
/// finger turns what the first holds). Drags are sent in this component's update, which runs
/// before the game's.
class ColliderPointer : public Component {
public:
    /// The object that would get a press at the logical pixel, or nullptr.
    GameObject* Raycast(Vec2 logical) const;
    /// Handles one pointer event; true when it was taken.
    bool HandlePointer(const PointerEvent& event);
    /// The object that holds the pointer now, or nullptr.
    GameObject* Pressed() const { return held_ ? held_->target.Get() : nullptr; }

    int ExecutionOrder() const override { return -10000; }
    void OnEnable() override;
    void OnDisable() override;
    /// Attaches to an input that arrived after this woke, then sends the drag.
    void Update() override;

private:
    struct Held {
        int pointerId = 0;
        Ref<GameObject> target;
        bool fresh = true;  // pressed in this frame: its first drag comes next frame
    };
    void Attach();

    InputReceiver receiver_{ReceiverPriority::kColliders};
    std::optional<Held> held_;
};

}  // namespace Platform
