#pragma once
// A pooled floating text: placed, filled and animated once per use, then back to its pool.
#include "platform/core/math.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_text.hpp"

#include <string>

namespace Velk::Tool {

/// The pop-up: it rises, grows, drifts and fades in real time, so a paused battle still shows
/// its numbers, and is switched off 0.8 s after it appeared; the fall and shrink that follow run
/// in game time and go on to their end, also on a copy the pool has handed out again.
class SingTextPlay : public Platform::Component {
public:
    Platform::Ref<Platform::UIText> text;    // scene
    Platform::Ref<Platform::Canvas> canvas;  // scene

    /// Canvas order, string, world position, activation and colour (alpha too), then the pop-up.
    void Init(const std::string& str, Platform::Vec3 position, Platform::Color color, int Sort);
};

/// The fading variant: after `duration` seconds of game time the text fades out in 0.5 s and
/// is switched off.
class SingPlayerTextPlay : public Platform::Component {
public:
    Platform::Ref<Platform::UIText> text;    // scene
    Platform::Ref<Platform::Canvas> canvas;  // scene
    float duration = 0.5f;

    void Init(const std::string& str, Platform::Vec3 position, Platform::Color color, int Sort);
};

}  // namespace Velk::Tool
