#pragma once
// Small value types shared by every module.
#include <cmath>
#include <limits>

namespace Platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

/// Linear colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color FromRgba8(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

/// a / b, or 0 when b is 0 (a flattened scale has no inverse).
inline float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

/// Truncates toward zero into `Int` without undefined behaviour: NaN gives 0, values beyond
/// the range of `Int` clamp to its ends. Every float-to-integer truncation of the game goes
/// through it.
template <class Int>
Int TruncateSaturating(double value) {
    constexpr double kLimit = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;  // 2^(bits-1), exact
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<Int>::max();
    if (value <= -kLimit) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

inline int TruncateToInt(double value) { return TruncateSaturating<int>(value); }

/// Wraps degrees into (-180, 180].
inline float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

}  // namespace Platform
