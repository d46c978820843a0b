#pragma once
// The logical view every module measures the screen in: 1280x720 pixels, origin at the top-left
// corner, y pointing down. Input reports positions in it and render scales it to the window.

namespace Platform {

inline constexpr int kLogicalWidth = 1280;
inline constexpr int kLogicalHeight = 720;

}  // namespace Platform
