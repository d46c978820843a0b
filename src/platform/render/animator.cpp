/*
 * Plays clips by sampling their curves into transforms and calling event receivers. Play selects a
 * state, resets the time and poses at once; Update then advances the time, poses, and fires the
 * events in the span just crossed. Every successful Play raises plays_, which lets Fire notice
 * that a receiver switched states in the middle of its loop.
 */
#include "platform/render/animator.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <algorithm>

namespace Platform {

PLATFORM_RECORD(AnimatedProperty, "AnimatedProperty", Field("path", &AnimatedProperty::path),
                Field("channel", &AnimatedProperty::channel), Field("curve", &AnimatedProperty::curve));
PLATFORM_RECORD(AnimationEvent, "AnimationEvent", Field("time", &AnimationEvent::time),
                Field("functionName", &AnimationEvent::functionName));
PLATFORM_RECORD(AnimationClip, "AnimationClip", Field("length", &AnimationClip::length),
                Field("loop", &AnimationClip::loop), Field("curves", &AnimationClip::curves),
                Field("events", &AnimationClip::events));
PLATFORM_RECORD(AnimatorState, "AnimatorState", Field("name", &AnimatorState::name),
                Field("clip", &AnimatorState::clip));
PLATFORM_COMPONENT(Animator, "Animator", Field("states", &Animator::states), Field("speed", &Animator::speed));

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(std::string_view name) {
    if (!Find(name)) {
        Log::Warning("Animator.Play: state \"" + std::string(name) + "\" could not be found on " + gameObject().name);
        return;
    }
    // The temporary is complete before current_ changes, so a name that views current_ itself, as
    // in Play(CurrentState()), still works.
    current_ = std::string(name);
    time_ = 0;
    ++plays_;
    Pose();
}

void Animator::Pose() const {
    const AnimatorState* state = Find(current_);
    if (!state) return;
    for (const AnimatedProperty& p : state->clip.curves) {
        // The path is looked up at every pose; a target that is not found is skipped and the other
        // curves still apply.
        GameObject* target = p.path.empty() ? &gameObject() : gameObject().Find(p.path);
        if (!target) continue;
        Transform& t = target->transform();
        const float v = p.curve.Evaluate(time_);
        // Read back for each curve, so an X curve and a Y curve on one target add up instead of
        // undoing each other.
        Vec3 position = t.LocalPosition(), scale = t.LocalScale();
        switch (p.channel) {
            case AnimatedChannel::X:
                position.x = v;
                break;
            case AnimatedChannel::Y:
                position.y = v;
                break;
            case AnimatedChannel::Rotation:
                t.SetLocalRotation(v);
                break;
            case AnimatedChannel::ScaleX:
                scale.x = v;
                break;
            case AnimatedChannel::ScaleY:
                scale.y = v;
                break;
        }
        t.SetLocalPosition(position);
        t.SetLocalScale(scale);
    }
}

bool Animator::Fire(const AnimationClip& clip, float from, float to) {
    // A counter rather than the state's name, so that replaying the same state also counts as a
    // switch.
    const std::uint64_t play = plays_;
    for (const AnimationEvent& e : clip.events) {
        if (!(e.time > from && e.time <= to)) continue;
        for (Component* c : gameObject().Components()) {
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
            if (!receiver || !c->isActiveAndEnabled()) continue;
            try {
                receiver->OnAnimationEvent(e.functionName);
            } catch (...) {
                // One failing receiver is logged and the remaining ones still get the event.
                Log::Failure("the animation event " + e.functionName + " of " + gameObject().name);
            }
            if (plays_ != play) return false;
        }
    }
    return true;
}

void Animator::Update() {
    const AnimatorState* state = Find(current_);
    if (!state) return;
    const AnimationClip& clip = state->clip;
    const float length = clip.length > 0 ? clip.length : 0;
    const float step = scene().clock().DeltaTime() * speed;
    // Written this way round so that a NaN step stops here too, along with a paused clock and a
    // zero or negative speed.
    if (!(step > 0)) return;
    if (!clip.loop && time_ >= length) return;  // held at its last pose; its end has fired
    float from = time_, to = time_ + step;
    if (clip.loop && length > 0) {
        // Every end passed in this frame fires the events up to it, then the clip starts over.
        while (to > length) {
            // Length 1, time 0.9 and step 1.3 fire (0.9, 1], then one whole loop, and end at 0.2.
            // On false, time_ already belongs to the newly played state and must stay untouched.
            if (!Fire(clip, from, length)) return;
            to -= length;
            from = -1e-9f;  // an event at 0 fires again on each new loop
        }
        // Stored and posed before the last events fire, so a Play made by one of them is not
        // overwritten.
        time_ = to;
        Pose();
        Fire(clip, from, to);
        return;
    }
    // Clamping to the length is what lets the next Update see that a one-shot clip has ended.
    time_ = std::min(to, length);
    Pose();
    Fire(clip, from, time_);
}

}  // namespace Platform
