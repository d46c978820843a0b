/*
 * Samples a curve by walking its keys from the front and interpolating within the first segment
 * that ends at or after the asked time.
 */
#include "platform/render/animation_curve.hpp"

#include "platform/assets/component_registry.hpp"

namespace Platform {

PLATFORM_RECORD(Keyframe, "Keyframe", Field("time", &Keyframe::time), Field("value", &Keyframe::value));
PLATFORM_RECORD(AnimationCurve, "AnimationCurve", Field("keys", &AnimationCurve::keys));

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return time;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // The walk has already passed `a` here. Keys (1, 10) and (3, 20) at time 1.5 give 10 + 10
        // * 0.5 / 2 = 12.5.
        if (time <= b.time)
            return b.time > a.time ? a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time) : b.value;
    }
    return keys.back().value;
}

}  // namespace Platform
