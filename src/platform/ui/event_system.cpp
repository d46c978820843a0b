#include "platform/ui/event_system.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/selectable.hpp"

#include <functional>
#include <tuple>
#include <vector>

namespace Platform {

PLATFORM_COMPONENT(EventSystem, "EventSystem");

namespace {

// The nearest object from `hit` upwards that carries a pointer handler.
GameObject* HandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent())
        for (Component* c : o->Components())
            if (dynamic_cast<PointerHandler*>(c)) return o;
    return nullptr;
}

void Send(GameObject* target, const std::function<void(PointerHandler&)>& call) {
    if (!target) return;
    for (Component* c : target->Components()) {
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h || !c->IsAlive() || !c->isActiveAndEnabled()) continue;
        try {
            call(*h);
        } catch (...) {
            Log::Failure("a pointer handler of " + target->name);
        }
    }
}

void Collect(const GameObject& o, std::vector<const Graphic*>& out) {
    if (!o.activeSelf()) return;
    for (const Graphic* g : o.GetComponents<Graphic>()) out.push_back(g);
    for (const GameObject* child : o.Children()) Collect(*child, out);
}

}  // namespace

EventSystem* EventSystem::Current(const Scene& scene) { return scene.FindObjectOfType<EventSystem>(); }

void EventSystem::OnEnable() { Attach(); }
void EventSystem::OnDisable() { Detach(); }
void EventSystem::Update() {
    if (!input_) Attach();
}

void EventSystem::Attach() {
    Input* input = Input::Of(scene());
    if (!input || input == input_) return;
    Detach();
    input_ = input;
    receiver_ =
        input_->AddReceiver(ReceiverPriority::kInterface, [this](const PointerEvent& e) { return HandlePointer(e); });
}

void EventSystem::Detach() {
    // An input already gone (it detaches from the scene as it goes) has no receiver to remove.
    if (input_ && Input::Of(scene()) == input_) input_->RemoveReceiver(receiver_);
    input_ = nullptr;
    receiver_ = 0;
}

Graphic* EventSystem::RaycastTopmost(Vec2 screen) const {
    std::vector<const Graphic*> all;
    for (const GameObject* root : scene().Roots()) Collect(*root, all);
    const Graphic* best = nullptr;
    std::tuple<int, int, size_t> bestKey{};
    for (size_t i = 0; i < all.size(); ++i) {
        const Graphic* g = all[i];
        if (!g->Hit(screen)) continue;
        const SortKey k = g->GetCanvas()->Key();
        const std::tuple<int, int, size_t> key{k.layer, k.order, i};
        if (!best || key > bestKey) best = g, bestKey = key;
    }
    return const_cast<Graphic*>(best);
}

void EventSystem::Hover(PointerState& state, GameObject* now, const PointerEventData& data) {
    GameObject* before = state.hovered.Get();
    if (before == now) return;
    state.hovered = now;
    Send(HandlerObject(before), [&](PointerHandler& h) { h.OnPointerExit(data); });
    Send(HandlerObject(now), [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

bool EventSystem::HandlePointer(const PointerEvent& e) {
    if (e.pointerId == PointerEvent::kMouseRight) return false;
    const Graphic* hit = RaycastTopmost(e.position);
    GameObject* over = hit ? &hit->gameObject() : nullptr;
    const PointerEventData data{
        .pointerId = e.pointerId, .position = e.position, .delta = e.delta, .pointerCurrentRaycast = over};
    PointerState& state = pointers_[e.pointerId];
    switch (e.phase) {
        case PointerPhase::Move:
            Hover(state, over, data);
            if (e.pressed) Send(state.pressed.Get(), [&](PointerHandler& h) { h.OnDrag(data); });
            return over != nullptr || state.pressed.Get() != nullptr;
        case PointerPhase::Down: {
            Hover(state, over, data);
            GameObject* target = HandlerObject(over);
            state.pressed = target;
            GameObject* selectable = nullptr;
            for (GameObject* o = over; o && !selectable; o = o->Parent())
                if (o->GetComponent<Selectable>()) selectable = o;
            selected_ = selectable;
            Send(target, [&](PointerHandler& h) { h.OnPointerDown(data); });
            return over != nullptr;
        }
        case PointerPhase::Up: {
            GameObject* target = state.pressed.Get();
            state.pressed.Reset();
            Send(target, [&](PointerHandler& h) { h.OnPointerUp(data); });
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
    Send(selected_.Get(), [](PointerHandler& h) { h.OnSubmit(); });
}

}  // namespace Platform
