#pragma once
// Named places of the game that `--start NAME` goes to after the main scene loads, each a short
// script that gets there as a player would.
#include "platform/input/input.hpp"

#include <span>
#include <string_view>

namespace Platform {
class Scene;
}

namespace App {

struct StartPoint {
    std::string_view name;
    std::string_view description;
    /// Runs once, before the first frame. Presses go into `pointer`, whose frames the game takes
    /// before the window's own input. None for the playthrough, which the game loop runs itself:
    /// it takes its screenshots and ends the game at the run's end.
    void (*run)(Platform::Scene& scene, Platform::ScriptedInput& pointer);
};

/// The whole game played by script (app/playthrough.hpp).
constexpr std::string_view kPlaythroughStart = "playthrough";

std::span<const StartPoint> StartPoints();
/// The start point named `name`, or nullptr.
const StartPoint* FindStartPoint(std::string_view name);

/// The scripted frames while any are queued, the window's input after them. The window's own
/// frames are still taken meanwhile, so nothing it gathered is seen late.
class QueuedInput : public Platform::InputSource {
public:
    QueuedInput(Platform::ScriptedInput& queued, Platform::InputSource& window) : queued_(queued), window_(window) {}
    Platform::InputFrame NextFrame() override {
        Platform::InputFrame live = window_.NextFrame();
        return queued_.Pending() ? queued_.NextFrame() : live;
    }
    std::uint32_t HeldKeys() override { return window_.HeldKeys(); }

private:
    Platform::ScriptedInput& queued_;
    Platform::InputSource& window_;
};

}  // namespace App
