#include "platform/core/tasks.hpp"

#include "platform/core/scene.hpp"

namespace Platform {

TaskRunner::~TaskRunner() {
    std::vector<Wait> waits = std::move(waits_);
    waits_.clear();
    for (auto& w : waits) w.handle.destroy();
}

void TaskRunner::Add(Wait w) {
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

    std::vector<std::coroutine_handle<>> due;
    std::vector<Wait> keep = std::move(spareWaits_);
    keep.clear();
    std::vector<Wait> current = std::move(waits_);
    waits_.clear();
    for (auto& w : current) {
        bool ready = false;
        if (w.beganFrame < frame) {
            switch (w.kind) {
                case WaitKind::Delay:
                    w.remainingMs -= (w.time == TimeKind::Scaled) ? scaledMs : unscaledMs;
                    ready = w.remainingMs <= 0;
                    break;
                case WaitKind::Frames:
                    ready = --w.frames <= 0;
                    break;
                case WaitKind::Until:
                    try {
                        ready = w.predicate();
                    } catch (...) {
                        Log::Failure("wait condition");
                        ready = true;
                    }
                    break;
            }
        }
        if (ready) due.push_back(w.handle);
        else keep.push_back(std::move(w));
    }
    // Waits added meanwhile (none can be, but keep the order if a predicate starts one).
    for (auto& w : waits_) keep.push_back(std::move(w));
    waits_ = std::move(keep);
    current.clear();
    spareWaits_ = std::move(current);

    for (auto h : due) h.resume();  // a failure is caught by the task's own promise
}

namespace Tasks {
namespace {
Scene& Require(Scene* scene) {
    if (!scene) throw std::logic_error("a wait needs a scene");
    return *scene;
}
}  // namespace

void DelayAwaiter::await_suspend(std::coroutine_handle<> h) const { Require(scene).tasks().WaitDelay(h, ms, kind); }
void FramesAwaiter::await_suspend(std::coroutine_handle<> h) const { Require(scene).tasks().WaitFrames(h, frames); }
void UntilAwaiter::await_suspend(std::coroutine_handle<> h) const { Require(scene).tasks().WaitUntil(h, predicate); }

DelayAwaiter Delay(double ms, TimeKind kind) { return {Scene::Current(), ms, kind}; }
DelayAwaiter Delay(Scene& scene, double ms, TimeKind kind) { return {&scene, ms, kind}; }
FramesAwaiter NextFrame(int frames) { return {Scene::Current(), frames}; }
FramesAwaiter NextFrame(Scene& scene, int frames) { return {&scene, frames}; }
UntilAwaiter WaitUntil(std::function<bool()> predicate) { return {Scene::Current(), std::move(predicate)}; }

}  // namespace Tasks
}  // namespace Platform
