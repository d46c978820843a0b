/*
 * Parks suspended coroutines with a scene and resumes them from its frame loop. Awaiting one of
 * the awaiters at the bottom hands the coroutine's handle to the scene's runner, which stores it
 * as a wait stamped with the current frame. Run then counts down or tests the waits from earlier
 * frames, takes the due ones out of the list, and resumes them once the list is settled.
 */
#include "platform/core/tasks.hpp"

#include "platform/core/scene.hpp"

namespace Platform {

TaskRunner::~TaskRunner() {
    // Destroying a frame runs the destructors of its locals, and its promise destroys the
    // coroutine awaiting it, so the list is moved out first to keep such code from disturbing the
    // loop.
    std::vector<Wait> waits = std::move(waits_);
    waits_.clear();
    for (auto& w : waits) w.handle.destroy();
}

void TaskRunner::Add(Wait w) {
    // Run passes over a wait until the frame count exceeds this stamp, so the frame in which it
    // began never counts towards it.
    w.beganFrame = scene_.clock().FrameCount();
    waits_.push_back(std::move(w));
}

void TaskRunner::WaitDelay(std::coroutine_handle<> h, double ms, TimeKind kind) {
    Add({h, WaitKind::Delay, kind, ms, 0, {}, 0});
}

void TaskRunner::WaitFrames(std::coroutine_handle<> h, int frames) {
    Add({h, WaitKind::Frames, TimeKind::Scaled, 0, frames, {}, 0});
}

void TaskRunner::WaitUntil(std::coroutine_handle<> h, std::function<bool()> predicate) {
    Add({h, WaitKind::Until, TimeKind::Scaled, 0, 0, std::move(predicate), 0});
}

void TaskRunner::Run() {
    const long frame = scene_.clock().FrameCount();
    const double scaledMs = double(scene_.clock().DeltaTime()) * 1000.0;
    const double unscaledMs = double(scene_.clock().UnscaledDeltaTime()) * 1000.0;

    // Counted down in place and closed up behind the due ones, keeping the order. A frame run
    // from inside a resumed task collects into its own list.
    std::vector<std::coroutine_handle<>> nestedDue;
    std::vector<std::coroutine_handle<>>& due = running_ ? nestedDue : due_;
    const bool outer = !running_;
    running_ = true;
    due.clear();
    // Fixed before the pass: waits that a condition adds land beyond this index and are not tested
    // in it.
    const std::size_t count = waits_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bool ready = false;
        if (waits_[i].beganFrame < frame) {
            Wait& w = waits_[i];
            switch (w.kind) {
                case WaitKind::Delay:
                    // A 30 ms delay at 16 ms a frame drops to 14, then to -2, and is due in the
                    // second frame.
                    w.remainingMs -= (w.time == TimeKind::Scaled) ? scaledMs : unscaledMs;
                    ready = w.remainingMs <= 0;
                    break;
                case WaitKind::Frames:
                    ready = --w.frames <= 0;
                    break;
                case WaitKind::Until: {
                    // Out of the list while it runs: a wait it starts may move the list.
                    std::function<bool()> predicate = std::move(w.predicate);
                    try {
                        ready = predicate();
                    } catch (...) {
                        Log::Failure("wait condition");
                        // A condition that throws counts as met, so its task resumes instead of
                        // failing again every frame.
                        ready = true;
                    }
                    // Reached by index, because w dangles if the condition made the list grow.
                    waits_[i].predicate = std::move(predicate);
                    break;
                }
            }
        }
        if (ready) due.push_back(waits_[i].handle);
        else {
            if (kept != i) waits_[kept] = std::move(waits_[i]);
            ++kept;
        }
    }
    // Waits a condition started meanwhile keep their place after the others.
    for (std::size_t i = count; i < waits_.size(); ++i) waits_[kept++] = std::move(waits_[i]);
    waits_.erase(waits_.begin() + std::ptrdiff_t(kept), waits_.end());

    for (auto h : due) h.resume();  // a failure is caught by the task's own promise
    if (outer) running_ = false;
}

namespace Tasks {
namespace {
// Thrown from await_suspend, the error surfaces at the co_await, where the task can catch it.
Scene& Require(Scene* scene) {
    if (!scene) throw std::logic_error("a wait needs a scene");
    return *scene;
}
}  // namespace

void DelayAwaiter::await_suspend(std::coroutine_handle<> h) const { Require(scene).tasks().WaitDelay(h, ms, kind); }
void FramesAwaiter::await_suspend(std::coroutine_handle<> h) const { Require(scene).tasks().WaitFrames(h, frames); }
void UntilAwaiter::await_suspend(std::coroutine_handle<> h) const { Require(scene).tasks().WaitUntil(h, predicate); }

// The scene is picked when the awaiter is made, not when it is awaited. A zero delay still
// suspends until the next frame, whereas NextFrame(0) does not suspend.
DelayAwaiter Delay(double ms, TimeKind kind) { return {Scene::Current(), ms, kind}; }
DelayAwaiter Delay(Scene& scene, double ms, TimeKind kind) { return {&scene, ms, kind}; }
FramesAwaiter NextFrame(int frames) { return {Scene::Current(), frames}; }
FramesAwaiter NextFrame(Scene& scene, int frames) { return {&scene, frames}; }
UntilAwaiter WaitUntil(std::function<bool()> predicate) { return {Scene::Current(), std::move(predicate)}; }

}  // namespace Tasks
}  // namespace Platform
