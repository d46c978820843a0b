#pragma once
// The local cloud store answers from a worker thread: a test ticks frames, with a short real
// pause between them, until the answer has come (or a generous bound has passed).
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"

#include <chrono>
#include <thread>

namespace TestSupport {

/// Ticks `scene` until `task` is done; the number of frames ticked, or -1 when it never was.
template <typename T>
int TickUntilDone(Platform::Scene& scene, const Platform::Task<T>& task,
                  std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (int frames = 1;; ++frames) {
        scene.Tick(1.f / 60);
        if (task.IsDone()) return frames;
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace TestSupport
