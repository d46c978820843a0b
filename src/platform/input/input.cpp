#include "platform/input/input.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <algorithm>
#include <utility>

namespace Platform {

void ScriptedInput::Push(InputFrame frame) { frames_.push_back(std::move(frame)); }

void ScriptedInput::Hold(const InputFrame& frame, int frames) {
    for (int i = 0; i < frames; ++i) frames_.push_back(frame);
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
        if (dispatch_) dispatch_();
    });
}

Input::~Input() {
    if (scene_.input() == this) scene_.SetInput(nullptr);
    scene_.ClearStageHook(FrameStage::Input, hook_);
}

Input* Input::Of(const Scene& scene) { return scene.input(); }

void Input::Update() { Apply(source_.NextFrame()); }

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
    for (const auto& p : previousTouches_) {
        const bool held =
            std::any_of(frame.touches.begin(), frame.touches.end(), [&](const auto& c) { return c.id == p.id; });
        if (!held)
            touches_.push_back(
                {.fingerId = p.id, .position = p.position, .deltaPosition = {}, .phase = TouchPhase::Ended});
    }
    previousTouches_ = frame.touches;
    mousePosition_ = frame.mousePosition;
    previousHeld_ = held_;
    held_ = frame.mouseButtons;
}

}  // namespace Platform
