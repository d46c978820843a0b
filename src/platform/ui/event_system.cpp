/*
 * Routes pointer events from the scene's input to the topmost interface element. HandlePointer
 * finds the element, updates the hover, then sends the down, drag or up to the handlers; its
 * result tells the input receiver whether the event was taken. Hover and press are kept per
 * pointer id, so fingers do not disturb one another, while the selection is shared by all
 * pointers.
 */
#include "platform/ui/event_system.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/input/pointer_dispatch.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/selectable.hpp"

#include <tuple>
#include <vector>

namespace Platform {

PLATFORM_COMPONENT(EventSystem, "EventSystem");

namespace {

constexpr HandlersOf<PointerHandler> kHandlers{"a pointer handler"};

// Goes depth first, a parent before its children, so an index in `out` is the element's place in
// the hierarchy order. An inactive object leaves out its whole subtree.
void Collect(const GameObject& o, std::vector<const Graphic*>& out) {
    if (!o.activeSelf()) return;
    for (const Graphic* g : o.GetComponents<Graphic>()) out.push_back(g);
    for (const GameObject* child : o.Children()) Collect(*child, out);
}

}  // namespace

EventSystem* EventSystem::Current(const Scene& scene) { return scene.FindObjectOfType<EventSystem>(); }

void EventSystem::OnEnable() { Attach(); }
void EventSystem::OnDisable() { receiver_.Detach(scene()); }
void EventSystem::Update() {
    // Tries again each frame for as long as the receiver has no input.
    if (!receiver_.input()) Attach();
}

void EventSystem::Attach() {
    receiver_.Attach(scene(), [this](const PointerEvent& e) { return HandlePointer(e); });
}

Graphic* EventSystem::RaycastTopmost(Vec2 screen) const {
    std::vector<const Graphic*> all;
    for (const GameObject* root : scene().Roots()) Collect(*root, all);
    const Graphic* best = nullptr;
    std::tuple<int, int, size_t> bestKey{};
    for (size_t i = 0; i < all.size(); ++i) {
        const Graphic* g = all[i];
        if (!g->Hit(screen)) continue;
        // The canvas cannot be null here, because Hit has already refused an element without one.
        const SortKey k = g->GetCanvas()->Key();
        // Compared from left to right: {0, 5, 2} beats {0, 3, 9} by order, and {0, 5, 7} beats {0,
        // 5, 2} as the later in the hierarchy. The index is unique, so there are no ties.
        const std::tuple<int, int, size_t> key{k.layer, k.order, i};
        if (!best || key > bestKey) best = g, bestKey = key;
    }
    return const_cast<Graphic*>(best);
}

void EventSystem::Hover(PointerState& state, GameObject* now, const PointerEventData& data) {
    GameObject* before = state.hovered.Get();
    // Compares the elements hit, not their handlers: moving between two children of one handler
    // sends it an exit and then an enter.
    if (before == now) return;
    // Stored before the handlers run, so they already find the new state in place.
    state.hovered = now;
    kHandlers.Send(kHandlers.Nearest(before), [&](PointerHandler& h) { h.OnPointerExit(data); });
    kHandlers.Send(kHandlers.Nearest(now), [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

bool EventSystem::HandlePointer(const PointerEvent& e) {
    // The right button is left to the other receivers and touches neither hover, press nor
    // selection.
    if (e.pointerId == PointerEvent::kMouseRight) return false;
    const Graphic* hit = RaycastTopmost(e.position);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    const PointerEventData data{
        .pointerId = e.pointerId, .position = e.position, .delta = e.delta, .pointerCurrentRaycast = over};
    PointerState& state = pointers_[e.pointerId];
    switch (e.phase) {
        case PointerPhase::Move:
            Hover(state, over, data);
            if (e.pressed) kHandlers.Send(state.pressed.Get(), [&](PointerHandler& h) { h.OnDrag(data); });
            // A press held by a handler keeps the moves taken even off every element, so a drag
            // that leaves the interface does not reach the colliders.
            return over != nullptr || state.pressed.Get() != nullptr;
        case PointerPhase::Down: {
            Hover(state, over, data);
            GameObject* target = kHandlers.Nearest(over);
            state.pressed = target;
            GameObject* selectable = nullptr;
            // The nearest Selectable from the element upwards wins. A press that finds none, even
            // one on empty space, clears the selection. This happens before OnPointerDown, so a
            // handler already sees the new selection.
            for (GameObject* o = over; o && !selectable; o = o->Parent())
                if (o->GetComponent<Selectable>()) selectable = o;
            selected_ = selectable;
            kHandlers.Send(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
            return over != nullptr;
        }
        case PointerPhase::Up: {
            GameObject* target = state.pressed.Get();
            // Cleared before the send, with the target kept in a local, so the press is over by
            // the time OnPointerUp runs.
            state.pressed.Reset();
            kHandlers.Send(target, [&](PointerHandler& h) { h.OnPointerUp(data); });
            // A finger that lifts leaves whatever it was over.
            if (e.pointerId != PointerEvent::kMouse) Hover(state, nullptr, data);
            // Only the up of a press the interface took is its own: a press that went to a
            // collider must end there, wherever the pointer is now.
            return target != nullptr;
        }
    }
    return false;
}

void EventSystem::Submit() {
    kHandlers.Send(selected_.Get(), [](PointerHandler& h) { h.OnSubmit(); });
}

}  // namespace Platform
