/*
 * Keeps one receiver registered on a scene's current input and delivers events to the components
 * of an object. Lookup walks up the parents from the object hit, while sending stays on the one
 * object found.
 */
#include "platform/input/pointer_dispatch.hpp"

#include "platform/core/log.hpp"

#include <string>
#include <utility>

namespace Platform {

void InputReceiver::Attach(const Scene& scene, PointerReceiver receiver) {
    Input* input = Input::Of(scene);
    if (!input || input == input_) return;
    // Clears the record of a replaced input without calling into it, since Detach calls
    // RemoveReceiver just when the scene still has that same input.
    Detach(scene);
    input_ = input;
    id_ = input_->AddReceiver(priority_, std::move(receiver));
}

void InputReceiver::Detach(const Scene& scene) {
    if (input_ && Input::Of(scene) == input_) input_->RemoveReceiver(id_);
    input_ = nullptr;
    id_ = 0;
}

namespace PointerDispatch {

GameObject* NearestWith(GameObject* hit, bool (*carries)(Component&)) {
    for (GameObject* o = hit; o; o = o->Parent())
        for (Component* c : o->Components())
            if (carries(*c)) return o;
    return nullptr;
}

void SendEach(GameObject* target, std::string_view what, const std::function<void(Component&)>& call) {
    if (!target) return;
    for (Component* c : target->Components()) {
        // Tested right before each call, as an earlier handler may have changed the state of a
        // later one.
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        try {
            call(*c);
        } catch (...) {
            Log::Failure(std::string(what) + " of " + target->name);
        }
    }
}

}  // namespace PointerDispatch

}  // namespace Platform
