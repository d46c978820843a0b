#pragma once
// A curve through keys, straight between them, flat beyond the ends.
#include <vector>

namespace Platform {

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    /// In ascending time. No keys: the curve is the identity, value = time.
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
};

}  // namespace Platform
