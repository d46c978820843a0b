#pragma once
// Haptic presets. The desktop build has no vibration motor, so the presets do nothing.
namespace Platform::Haptics {

/// A short light tap.
inline void LightImpact() {}

}  // namespace Platform::Haptics
