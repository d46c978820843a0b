#pragma once
// The interface's event system: pointer down, up, enter and exit on the topmost element.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/input/pointer_dispatch.hpp"
#include "platform/ui/pointer_handler.hpp"

#include <map>

namespace Platform {

class Graphic;

/// The first receiver of the scene's Input (ReceiverPriority::kInterface): it takes every event
/// whose pointer is over an element, so colliders under the interface never see it. The element
/// hit is the topmost by draw order (layer rank, order, then hierarchy). One per scene.
class EventSystem : public Component {
public:
    /// The first active one of the scene, or nullptr.
    static EventSystem* Current(const Scene& scene);

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }
    /// The submit action (keyboard or controller): OnSubmit on the selected object's handlers.
    void Submit();

    /// The topmost element under the logical pixel `screen`, or nullptr.
    Graphic* RaycastTopmost(Vec2 screen) const;
    /// Handles one pointer event; true when it was taken.
    bool HandlePointer(const PointerEvent& event);

    void OnEnable() override;
    void OnDisable() override;
    /// Attaches to an input that arrived after this woke.
    void Update() override;

private:
    struct PointerState {
        Ref<GameObject> hovered;
        Ref<GameObject> pressed;
    };
    void Attach();
    void Hover(PointerState& state, GameObject* now, const PointerEventData& data);

    InputReceiver receiver_{ReceiverPriority::kInterface};
    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace Platform
