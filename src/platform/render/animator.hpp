#pragma once
// Named states played by name, each a clip of curves on the transforms of the animator's object
// and its children, with events that call an operation of a component by name; and the named
// boolean parameters buttons set.
#include "platform/core/scene.hpp"
#include "platform/render/animation_curve.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// What a curve drives on its target's local placement.
enum class AnimatedChannel { X = 0, Y = 1, Rotation = 2, ScaleX = 3, ScaleY = 4 };

struct AnimatedProperty {
    /// The target: a descendant by path from the animator's object; empty is the object itself.
    std::string path;
    AnimatedChannel channel = AnimatedChannel::X;
    AnimationCurve curve;
};

/// An operation to call, by name, when the clip's time passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

struct AnimationClip {
    /// Seconds; a clip of length 0 is sampled at its start only.
    float length = 1;
    /// A looping clip starts over at its end; any other holds its last pose.
    bool loop = false;
    std::vector<AnimatedProperty> curves;
    std::vector<AnimationEvent> events;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
};

/// Mixed into a component that answers clip events: the animator calls it for every event of
/// the playing clip, on every component of its own object that mixes it in.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// False when the receiver has no operation of that name.
    virtual bool OnAnimationEvent(std::string_view functionName) = 0;
};

/// One layer of states. Time runs in scaled game time, times `speed`. An event fires in the frame
/// the clip's time reaches it; an event at the very end of a one-shot clip fires once, when the
/// clip ends. An event's operation may play another state: the rest of the old clip's events in
/// that frame do not fire.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    float speed = 1;

    /// Plays state `name` from its start, replacing what plays, and poses its first frame at once.
    /// An unknown name is logged and changes nothing.
    void Play(std::string_view name);
    /// The state playing, or empty before the first Play.
    const std::string& CurrentState() const { return current_; }
    /// Seconds since the playing state began (a looping clip wraps).
    float CurrentTime() const { return time_; }

    void Update() override;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// False for a parameter never set.
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

private:
    const AnimatorState* Find(std::string_view name) const;
    void Pose() const;
    /// Fires the events in (from, to]; false when one of them played another state.
    bool Fire(const AnimationClip& clip, float from, float to);

    std::map<std::string, bool> bools_;
    std::string current_;
    float time_ = 0;
    std::uint64_t plays_ = 0;
};

}  // namespace Platform
