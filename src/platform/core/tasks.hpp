#pragma once
// Coroutine tasks on the frame loop.
//
// A Task starts eagerly and runs to its first wait. Waits resume in step 6 of Scene::Tick, in the
// order they began waiting. A delay of N ms completes in the first frame after the one it began
// in at which the time added up since it began reaches N (scaled game time unless asked
// otherwise). A failure inside a task is logged and ends that chain only.
//
// GCC 12 destroys a lambda or aggregate temporary that sits inside a co_await expression twice.
// Name such a temporary first (`auto ready = [p] {...}; co_await Tasks::WaitUntil(ready);`);
// plain class temporaries, such as the Task a call returns, are not affected.
//
/// Ownership: a coroutine frame owns itself and is freed when it completes; a Task object only
/// holds the shared result. Dropping a Task that is still running lets it run on (as Forget()).
/// A scene destroys the frames still waiting on it when it is destroyed.
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform {

class Scene;

/// The waits of one scene. Owned by the Scene.
class TaskRunner {
public:
    explicit TaskRunner(Scene& scene) : scene_(scene) {}
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    void WaitDelay(std::coroutine_handle<> h, double ms, TimeKind kind);
    void WaitFrames(std::coroutine_handle<> h, int frames);
    void WaitUntil(std::coroutine_handle<> h, std::function<bool()> predicate);

    /// Step 6 of the frame.
    void Run();
    int Waiting() const { return static_cast<int>(waits_.size()); }

private:
    enum class WaitKind { Delay, Frames, Until };
    struct Wait {
        std::coroutine_handle<> handle;
        WaitKind kind;
        TimeKind time;
        double remainingMs;  // Delay
        int frames;          // Frames
        std::function<bool()> predicate;
        long beganFrame;
    };
    void Add(Wait w);
    Scene& scene_;
    std::vector<Wait> waits_;
    // The waits due this frame, kept from frame to frame so that a frame allocates nothing.
    std::vector<std::coroutine_handle<>> due_;
    bool running_ = false;
};

namespace detail {

struct TaskStateBase {
    bool done = false;
    bool detached = false;
    bool observed = false;
    std::exception_ptr error;
    std::coroutine_handle<> continuation;

    void ReportFailure() {
        if (error) Log::Failure("task", std::exchange(error, nullptr));
    }
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

template <typename State>
struct PromiseBase {
    std::shared_ptr<State> state = std::make_shared<State>();

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            std::shared_ptr<State> s = h.promise().state;
            s->done = true;
            std::coroutine_handle<> next = s->continuation;
            s->continuation = nullptr;
            if (s->detached) s->ReportFailure();
            h.destroy();
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept { state->error = std::current_exception(); }

    ~PromiseBase() {
        // Destroyed before finishing (its scene went away): whoever awaited it goes too.
        if (!state->done) {
            state->done = true;
            if (auto c = std::exchange(state->continuation, nullptr)) c.destroy();
        }
    }
};

/// What Task<T> and Task<void> share: the handle on the shared result, Forget, and awaiting.
template <typename T>
class TaskBase {
public:
    using State = TaskState<T>;

    bool IsDone() const { return state_ && state_->done; }
    bool Failed() const { return state_ && state_->error; }

    /// Lets the task run on its own; a failure is logged.
    void Forget() {
        if (!state_) return;
        state_->detached = true;
        if (state_->done) state_->ReportFailure();
        state_.reset();
    }

    bool await_ready() const { return !state_ || state_->done; }
    void await_suspend(std::coroutine_handle<> h) {
        if (state_->continuation) throw std::logic_error("a task can be awaited only once");
        state_->continuation = h;
    }

protected:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<State> s) : state_(std::move(s)) {}
    TaskBase(TaskBase&& other) noexcept = default;
    TaskBase& operator=(TaskBase&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~TaskBase() { Release(); }

    /// Marks the result as seen and rethrows the task's failure, if any.
    void Observe() {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(std::exchange(state_->error, nullptr));
    }

    std::shared_ptr<State> state_;

private:
    void Release() {
        if (!state_) return;
        if (!state_->done) state_->detached = true;
        else if (!state_->observed) state_->ReportFailure();
        state_.reset();
    }
};

}  // namespace detail

template <typename T = void>
class [[nodiscard]] Task : public detail::TaskBase<T> {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::PromiseBase<State> {
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;

    /// The result of a finished task (none while running or after a failure).
    const std::optional<T>& Result() const {
        static const std::optional<T> none;
        return this->state_ ? this->state_->value : none;
    }

    T await_resume() {
        if (!this->state_) throw std::logic_error("awaited an empty task");
        this->Observe();
        if (!this->state_->value) throw std::logic_error("task ended without a value");
        return std::move(*this->state_->value);
    }

private:
    explicit Task(std::shared_ptr<State> s) : detail::TaskBase<T>(std::move(s)) {}
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskBase<void> {
public:
    struct promise_type : detail::PromiseBase<State> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {}
    };

    Task() = default;

    void await_resume() {
        if (state_) Observe();
    }

private:
    explicit Task(std::shared_ptr<State> s) : detail::TaskBase<void>(std::move(s)) {}
};

/// Awaitable waits. Each names the scene whose frame loop resumes it (Scene::Current() by default).
namespace Tasks {

struct DelayAwaiter {
    Scene* scene;
    double ms;
    TimeKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct FramesAwaiter {
    Scene* scene;
    int frames;
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    Scene* scene;
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

/// Waits `ms` milliseconds of game time (scaled by the time scale) or of unscaled time.
DelayAwaiter Delay(double ms, TimeKind kind = TimeKind::Scaled);
DelayAwaiter Delay(Scene& scene, double ms, TimeKind kind = TimeKind::Scaled);
/// Resumes in the next frame's task step (or after `frames` frames).
FramesAwaiter NextFrame(int frames = 1);
FramesAwaiter NextFrame(Scene& scene, int frames = 1);
/// Checks once per frame; resumes at once when already true.
UntilAwaiter WaitUntil(std::function<bool()> predicate);

}  // namespace Tasks
}  // namespace Platform
