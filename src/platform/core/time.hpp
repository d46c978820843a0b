#pragma once
// The scene's clock: game time (scaled) and unscaled time, advanced once per frame.
namespace Platform {

/// Which of the clock's times a wait or a tween counts.
enum class TimeKind { Scaled, Unscaled };

class Clock {
public:
    /// Called by the frame loop only. `dt` is real seconds; negative values count as 0.
    void Advance(float dt) {
        if (!(dt > 0)) dt = 0;
        unscaledDeltaTime_ = dt;
        deltaTime_ = dt * timeScale_;
        unscaledTime_ += dt;
        time_ += deltaTime_;
        ++frameCount_;
    }

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float TimeScale() const { return timeScale_; }
    /// Frames advanced so far; the first frame is 1.
    long FrameCount() const { return frameCount_; }

    /// Negative or NaN scales are refused; false when refused. Takes effect at the next Advance.
    bool SetTimeScale(float scale) {
        if (!(scale >= 0)) return false;
        timeScale_ = scale;
        return true;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    long frameCount_ = 0;
};

}  // namespace Platform
