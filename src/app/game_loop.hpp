#pragma once
// The window's frame loop: opens the window, loads the main scene, ticks it until the window
// closes (or for a set number of frames, or to the playthrough's end) and takes the screenshots
// asked for.
#include "app/app_options.hpp"

namespace App {

class GameLoop {
public:
    explicit GameLoop(Options options) : options_(std::move(options)) {}
    /// The process's exit code: 0, or 1 when there is no window, the main scene does not load,
    /// the screenshot failed, or the playthrough stopped on a step that did not happen or lost a
    /// screenshot.
    int Run();

private:
    Options options_;
};

}  // namespace App
