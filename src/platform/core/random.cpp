#include "platform/core/random.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// A scripted draw kept inside [lo, hi]; NaN, which clamps to itself, counts as lo.
double ClampScripted(double v, double lo, double hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }

}  // namespace

bool Random::TakeScripted(double& out) {
    if (scripted_.empty()) return false;
    out = scripted_.front();
    scripted_.pop_front();
    return true;
}

int Random::RangeExclusive(int min, int max) {
    if (max <= min) return min;
    double v;
    if (TakeScripted(v)) {
        double clamped = ClampScripted(v, double(min), double(max) - 1);
        if (clamped != v) Log::Warning("scripted draw {} outside [{}, {})", v, min, max);
        return static_cast<int>(clamped);
    }
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(engine_));
}

int Random::RangeInclusive(int min, int max) {
    if (max < min) return min;
    double v;
    if (TakeScripted(v)) {
        double clamped = ClampScripted(v, double(min), double(max));
        if (clamped != v) Log::Warning("scripted draw {} outside [{}, {}]", v, min, max);
        return static_cast<int>(clamped);
    }
    std::uniform_int_distribution<long long> d(min, max);
    return static_cast<int>(d(engine_));
}

float Random::RangeFloat(float min, float max) {
    if (max < min) std::swap(min, max);
    double v;
    if (TakeScripted(v)) {
        double clamped = ClampScripted(v, double(min), double(max));
        if (clamped != v) Log::Warning("scripted draw {} outside [{}, {}]", v, min, max);
        return static_cast<float>(clamped);
    }
    // 24 random bits over 2^24 gives every float step in [0, 1], the upper end included.
    std::uint32_t bits = engine_() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    float span = max - min;
    // Rounding can step past max, and a span beyond the float range overflows.
    if (!std::isfinite(span)) {
        const double wide = double(min) + (double(max) - double(min)) * double(t);
        return std::clamp(static_cast<float>(wide), min, max);
    }
    return std::clamp(min + span * t, min, max);
}

}  // namespace Platform
