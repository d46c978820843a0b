#pragma once
// What the interface's event system and the colliders' pointer share: one receiver kept on the
// scene's Input, and the sending of an event to the handlers of an object.
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Platform {

/// One pointer receiver on a scene's Input, held by a component that may wake before the input
/// exists: it calls Attach again (from its update) until it holds one.
class InputReceiver {
public:
    explicit InputReceiver(int priority) : priority_(priority) {}
    InputReceiver(const InputReceiver&) = delete;
    InputReceiver& operator=(const InputReceiver&) = delete;

    /// Adds `receiver` to the scene's input unless it is already there. When the scene's input
    /// was replaced it moves to the new one (the input replaced no longer runs a stage).
    void Attach(const Scene& scene, PointerReceiver receiver);
    /// Removes the receiver. An input already gone (it detaches from the scene as it goes) has
    /// none to remove.
    void Detach(const Scene& scene);
    /// The input it is on, or nullptr.
    Input* input() const { return input_; }

private:
    int priority_;
    Input* input_ = nullptr;
    std::uint64_t id_ = 0;
};

namespace PointerDispatch {
GameObject* NearestWith(GameObject* hit, bool (*carries)(Component&));
void SendEach(GameObject* target, std::string_view what, const std::function<void(Component&)>& call);
}  // namespace PointerDispatch

/// The components of one handler interface (mixed into components) and how events reach them.
template <class Handler>
struct HandlersOf {
    /// Names a handler in failure lines: "<what> of <object>".
    std::string_view what;

    /// The nearest object from `hit` upwards that carries a `Handler`, or nullptr.
    GameObject* Nearest(GameObject* hit) const {
        return PointerDispatch::NearestWith(hit, [](Component& c) { return dynamic_cast<Handler*>(&c) != nullptr; });
    }

    /// Calls `call` on every live, active and enabled `Handler` of `target` (none when it is
    /// nullptr). What one throws is logged and the others still hear the event.
    template <class Call>
    void Send(GameObject* target, Call&& call) const {
        PointerDispatch::SendEach(target, what, [&call](Component& c) {
            if (auto* h = dynamic_cast<Handler*>(&c)) call(*h);
        });
    }
};

}  // namespace Platform
