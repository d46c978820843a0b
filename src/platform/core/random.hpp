#pragma once
// One seeded generator per scene. Every draw says whether its upper end is included.
// Tests can seed it, or script the exact results of the next draws.
#include <cstdint>
#include <deque>
#include <random>

namespace Platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    /// An integer in [min, max); min when max <= min.
    int RangeExclusive(int min, int max);
    /// An integer in [min, max]; min when max < min.
    int RangeInclusive(int min, int max);
    /// A float in [min, max], both ends included.
    float RangeFloat(float min, float max);
    /// A float in [0, 1].
    float Value() { return RangeFloat(0.f, 1.f); }

    /// The next draws return these values in order (clamped into the asked range), then the
    /// generator takes over again.
    void Script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
    void Script(double value) { scripted_.push_back(value); }
    bool HasScripted() const { return !scripted_.empty(); }

private:
    bool TakeScripted(double& out);
    std::mt19937 engine_;
    std::deque<double> scripted_;
};

}  // namespace Platform
