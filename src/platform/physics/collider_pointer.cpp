/*
 * Turns pointer events on colliders into down, drag and up calls on the handlers of the object
 * hit. A press casts into the scene, remembers its target and claims the event; the release goes
 * to that same target wherever the pointer is by then. Drags do not come from move events but from
 * Update, which sends one per update while the press lasts, even if the pointer rests. One press
 * is tracked at a time.
 */
#include "platform/physics/collider_pointer.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/input/pointer_dispatch.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/polygon_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/layers.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <cmath>
#include <tuple>

namespace Platform {

PLATFORM_COMPONENT(ColliderPointer, "ColliderPointer");

namespace {

constexpr HandlersOf<ColliderPointerHandler> kHandlers{"a collider pointer handler"};

bool Contains(const BoxCollider2D& box, Vec3 world) {
    // Testing in the box's own space takes care of rotation and scale, so the unscaled size and
    // offset apply. With size 2 and offset 0.5, x from -0.5 to 1.5 is inside, borders included.
    const Vec3 local = box.transform().InverseTransformPoint(world);
    return std::abs(local.x - box.offset.x) <= box.size.x * 0.5f &&
           std::abs(local.y - box.offset.y) <= box.size.y * 0.5f;
}

// Left button and fingers pass; the right button, pointer -2, does not.
bool IsMousePress(int pointerId) { return pointerId == PointerEvent::kMouse || pointerId >= 0; }

}  // namespace

void ColliderPointer::OnEnable() { Attach(); }

// A press in progress is dropped without an OnMouseUp.
void ColliderPointer::OnDisable() {
    receiver_.Detach(scene());
    held_.reset();
}

void ColliderPointer::Attach() {
    receiver_.Attach(scene(), [this](const PointerEvent& e) { return HandlePointer(e); });
}

GameObject* ColliderPointer::Raycast(Vec2 logical) const {
    const Camera* camera = Camera::Main(scene());
    if (!camera) return nullptr;
    const Vec3 world = camera->ScreenToWorldPoint(logical);
    GameObject* best = nullptr;
    // Smaller z first, then the higher layer and order.
    std::tuple<float, int, int> bestKey{};
    auto consider = [&](const Component& collider) {
        // The handler may sit on a parent, but depth and sorting below are read from the
        // collider's own object.
        GameObject* target = kHandlers.Nearest(&collider.gameObject());
        if (!target || target->IsDestroyRequested()) return;
        int rank = SortingLayers::Rank("Default"), order = 0;
        if (const auto* sprite = collider.gameObject().GetComponent<SpriteRenderer>()) {
            rank = SortingLayers::Rank(sprite->sortingLayerName);
            order = sprite->sortingOrder;
        }
        // Layer and order are negated so that one less-than puts the higher ones first: at equal z
        // and layer, order 5 gives -5 and beats order 3. On a full tie the collider found first
        // stays.
        const std::tuple<float, int, int> key{collider.transform().Position().z, -rank, -order};
        if (!best || key < bestKey) best = target, bestKey = key;
    };
    for (BoxCollider2D* box : scene().FindObjectsOfType<BoxCollider2D>())
        if (box->enabled() && Contains(*box, world)) consider(*box);
    for (PolygonCollider2D* polygon : scene().FindObjectsOfType<PolygonCollider2D>())
        if (polygon->enabled() && polygon->OverlapPoint(polygon->transform().InverseTransformPoint(world).xy()))
            consider(*polygon);
    return best;
}

bool ColliderPointer::HandlePointer(const PointerEvent& e) {
    if (!IsMousePress(e.pointerId)) return false;
    switch (e.phase) {
        case PointerPhase::Down: {
            // A second pointer is let through while the first still holds a living target. If that
            // target is gone, the new press may replace it.
            if (held_ && held_->target.Get()) return false;
            GameObject* target = Raycast(e.position);
            if (!target) return false;
            held_ = Held{.pointerId = e.pointerId, .target = target, .fresh = true};
            kHandlers.Send(target, [&](ColliderPointerHandler& h) { h.OnMouseDown(e); });
            return true;
        }
        case PointerPhase::Up: {
            if (!held_ || held_->pointerId != e.pointerId) return false;
            GameObject* target = held_->target.Get();
            // Cleared before the handlers run, so they find no press in progress. A target
            // destroyed meanwhile gives null: nothing is sent and the event passes on.
            held_.reset();
            kHandlers.Send(target, [&](ColliderPointerHandler& h) { h.OnMouseUp(e); });
            return target != nullptr;
        }
        case PointerPhase::Move:
            return false;
    }
    return false;
}

void ColliderPointer::Update() {
    // Retries for a component that was enabled before the scene had an input.
    if (!receiver_.input()) Attach();
    if (!held_) return;
    GameObject* target = held_->target.Get();
    if (!target) {
        held_.reset();
        return;
    }
    // The first update after a press just clears the mark, so dragging starts one update later
    // than OnMouseDown.
    if (held_->fresh) {
        held_->fresh = false;
        return;
    }
    PointerEvent drag{.pointerId = held_->pointerId, .phase = PointerPhase::Move, .pressed = true};
    // The position is read from the current input state, as no pointer event is at hand here. A
    // finger is looked up by its id among the touches.
    if (const Input* input = receiver_.input()) {
        if (drag.pointerId == PointerEvent::kMouse) drag.position = input->mousePosition();
        else
            for (const Touch& t : input->touches())
                if (t.fingerId == drag.pointerId) drag.position = t.position, drag.delta = t.deltaPosition;
    }
    kHandlers.Send(target, [&](ColliderPointerHandler& h) { h.OnMouseDrag(drag); });
}

}  // namespace Platform
