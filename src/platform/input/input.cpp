/*
 * Turns snapshots of what is held into touches, button edges and pointer events. In the scene's
 * input stage a frame is pulled from the source and compared with the state kept from the frame
 * before; the resulting events then go one at a time through the receivers, which are kept sorted
 * by priority. Since presses, moves and releases are all found by that comparison, applying the
 * same frame twice makes its edges vanish. A scripted source can feed queued frames through the
 * same path.
 */
#include "platform/input/input.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <algorithm>
#include <utility>

namespace Platform {

void ScriptedInput::Push(InputFrame frame) { frames_.push_back(std::move(frame)); }

// A count of zero or less queues nothing.
void ScriptedInput::Hold(const InputFrame& frame, int frames) {
    for (int i = 0; i < frames; ++i) frames_.push_back(frame);
}

// 'C' is lowered to 'c' and gives 1 << 2, which is 4. The 0 for other characters lets callers OR
// or AND the result without checking it first.
std::uint32_t KeyBit(char letter) {
    if (letter >= 'A' && letter <= 'Z') letter = char(letter - 'A' + 'a');
    return letter >= 'a' && letter <= 'z' ? 1u << (letter - 'a') : 0u;
}

void ScriptedInput::SetHeldKeys(std::string_view letters) {
    keys_ = 0;
    for (char c : letters) keys_ |= KeyBit(c);
}

InputFrame ScriptedInput::NextFrame() {
    if (frames_.empty()) return {.touches = {}, .mousePosition = lastMouse_, .mouseButtons = 0};
    InputFrame f = std::move(frames_.front());
    frames_.pop_front();
    lastMouse_ = f.mousePosition;
    return f;
}

Input::Input(Scene& scene, InputSource& source) : scene_(scene), source_(source) {
    if (scene.input()) Log::Warning("a second input attached to one scene replaces the first");
    scene.SetInput(this);
    hook_ = scene_.SetStageHook(FrameStage::Input, [this] {
        Update();
        for (const PointerEvent& e : PointerEvents()) Dispatch(e);
    });
}

Input::~Input() {
    // A later Input may have taken this one's place on the scene, and its registration must
    // survive this destructor.
    if (scene_.input() == this) scene_.SetInput(nullptr);
    scene_.ClearStageHook(FrameStage::Input, hook_);
}

Input* Input::Of(const Scene& scene) { return scene.input(); }

void Input::Update() {
    // The order matters: HeldKeys answers for the frame that NextFrame gave last.
    Apply(source_.NextFrame());
    ApplyKeys(source_.HeldKeys());
}

void Input::ApplyKeys(std::uint32_t held) {
    previousKeys_ = keys_;
    keys_ = held;
}

std::uint64_t Input::AddReceiver(int priority, PointerReceiver receiver) {
    const std::uint64_t id = ++nextReceiverId_;
    // upper_bound lands after equal priorities: with 0 and 100 in the list, another 0 goes between
    // them, which keeps the order of adding.
    auto at = std::upper_bound(receivers_.begin(), receivers_.end(), priority,
                               [](int p, const Receiver& r) { return p < r.priority; });
    receivers_.insert(at, {id, priority, std::make_shared<PointerReceiver>(std::move(receiver))});
    return id;
}

void Input::RemoveReceiver(std::uint64_t id) {
    std::erase_if(receivers_, [id](const Receiver& r) { return r.id == id; });
}

bool Input::Dispatch(const PointerEvent& event) {
    // A copy: receivers may add or remove receivers while they run.
    const std::vector<Receiver> order = receivers_;
    for (const Receiver& r : order) {
        // Ids come from a counter and are not handed out again, so finding the id in the live list
        // means this very receiver is still registered. One added during the dispatch is not in
        // the copy and first sees the next event.
        const bool stillThere =
            std::any_of(receivers_.begin(), receivers_.end(), [&](const Receiver& x) { return x.id == r.id; });
        if (!stillThere) continue;
        bool taken = false;
        try {
            // If this throws, taken stays false and the event passes on to the next receiver.
            taken = (*r.fn)(event);
        } catch (...) {
            Log::Failure("a pointer receiver");
        }
        if (taken) return true;
    }
    return false;
}

std::vector<PointerEvent> Input::PointerEvents() const {
    std::vector<PointerEvent> out;
    const Vec2 mouseDelta = mousePosition_ - previousMouse_;
    // The move goes out ahead of the button events, so in the frame of a press it still counts as
    // a hover: pressed is false until the frame after.
    if (mouseDelta != Vec2{})
        out.push_back({.pointerId = PointerEvent::kMouse,
                       .phase = PointerPhase::Move,
                       .position = mousePosition_,
                       .delta = mouseDelta,
                       .pressed = GetMouseButton(0) && !GetMouseButtonDown(0)});
    auto button = [&](int b, int pointer) {
        if (GetMouseButtonDown(b))
            out.push_back(
                {.pointerId = pointer, .phase = PointerPhase::Down, .position = mousePosition_, .pressed = true});
        if (GetMouseButtonUp(b))
            out.push_back({.pointerId = pointer, .phase = PointerPhase::Up, .position = mousePosition_});
    };
    button(0, PointerEvent::kMouse);
    button(1, PointerEvent::kMouseRight);
    for (const Touch& t : touches_) {
        switch (t.phase) {
            case TouchPhase::Began:
                out.push_back(
                    {.pointerId = t.fingerId, .phase = PointerPhase::Down, .position = t.position, .pressed = true});
                break;
            case TouchPhase::Moved:
                out.push_back({.pointerId = t.fingerId,
                               .phase = PointerPhase::Move,
                               .position = t.position,
                               .delta = t.deltaPosition,
                               .pressed = true});
                break;
            case TouchPhase::Ended:
                out.push_back({.pointerId = t.fingerId, .phase = PointerPhase::Up, .position = t.position});
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
    return out;
}

// Matches contacts by id against the previous frame. A contact 0 at (10, 10) is Began; at (14, 10)
// in the next frame it is Moved with delta (4, 0); once missing, it is Ended at (14, 10).
void Input::Apply(const InputFrame& frame) {
    touches_.clear();
    for (const auto& c : frame.touches) {
        auto before =
            std::find_if(previousTouches_.begin(), previousTouches_.end(), [&](const auto& p) { return p.id == c.id; });
        Touch t{.fingerId = c.id, .position = c.position};
        if (before == previousTouches_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = c.position - before->position;
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches_.push_back(t);
    }
    // Ended touches are made up here from the last known position. They are not stored in
    // previousTouches_, so each is reported for one frame.
    for (const auto& p : previousTouches_) {
        const bool held =
            std::any_of(frame.touches.begin(), frame.touches.end(), [&](const auto& c) { return c.id == p.id; });
        if (!held)
            touches_.push_back(
                {.fingerId = p.id, .position = p.position, .deltaPosition = {}, .phase = TouchPhase::Ended});
    }
    // The old values must be saved after the comparisons above and before the new ones overwrite
    // them. With held buttons going from 1 to 3, the down mask is 3 & ~1 = 2, so the right button
    // was pressed.
    previousTouches_ = frame.touches;
    previousMouse_ = mousePosition_;
    mousePosition_ = frame.mousePosition;
    previousHeld_ = held_;
    held_ = frame.mouseButtons;
}

}  // namespace Platform
