/*
 * Runs timed value changes for a scene. The ready-made tweens wrap a step closure and pass it to
 * TweenRunner::Add, which lists a TweenData and returns a handle sharing it, so handle calls act
 * directly on what Run reads. Run takes its deltas and frame number from the scene's clock, which
 * must therefore have advanced for the frame already. It steps the tweens first and removes
 * finished ones in a second pass, keeping the list stable while callbacks add or kill tweens.
 */
#include "platform/core/tween.hpp"

#include "platform/core/log.hpp"
#include "platform/core/rich_text.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/text.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace detail {
// State of one tween, shared by the runner's list and its handles. The defaults double as the
// reset state for reuse, so a new field needs a default that suits a fresh tween.
struct TweenData {
    std::shared_ptr<Lifeline> target;  // null: tied to nothing
    float duration = 0;
    // Run counts this down and lets it go below zero for a moment, to learn how much of the frame
    // is left.
    float delayLeft = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    TimeKind time = TimeKind::Scaled;
    InlineFunction<void()> begin;
    InlineFunction<void(float)> apply;
    InlineFunction<void()> onComplete;
    long createdFrame = 0;
    // Set once the delay is over; from then on SetDelay has no effect.
    bool begun = false;
    // Goes from true to false once, on finishing, a kill, a dead target or an exception. Only the
    // reset for reuse makes it true again.
    bool active = true;
    bool paused = false;

    bool TargetAlive() const { return !target || target->alive; }
};
}  // namespace detail

namespace {
using detail::TweenData;

// Exceptions from the callback stop here, so one failing completion doesn't keep Run from reaching
// the other tweens.
void RunCompletion(TweenData& d) {
    if (!d.onComplete) return;
    // Moved out: the callback may replace it on a handle it still holds. It runs once only.
    auto callback = std::move(d.onComplete);
    try {
        callback();
    } catch (...) {
        Log::Failure("tween completion");
    }
}

void Begin(TweenData& d) {
    // Set before the callback, so a begin step that kills its own tween with completion isn't
    // entered a second time.
    d.begun = true;
    if (d.begin) d.begin();
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // With t held to 0..1, each curve starts at 0 and ends at 1. At t = 0.5 OutQuad gives 0.75 and
    // InQuad 0.25.
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f) / 2.f;
        case Ease::InOutSine:
            return float(-(std::cos(std::numbers::pi * t) - 1.0) / 2.0);
        case Ease::Linear:
            return t;
    }
    return t;
}

// ---------------------------------------------------------------- TweenHandle

bool TweenHandle::IsActive() const { return data_ && data_->active && data_->TargetAlive(); }
bool TweenHandle::IsPlaying() const { return IsActive() && !data_->paused; }

void TweenHandle::Kill(bool complete) {
    // Also covers an empty handle and a dead target, so neither gets a completion. A paused tween
    // is still active and can be killed.
    if (!IsActive()) return;
    auto keep = data_;  // the completion may drop the last handle
    if (complete) {
        try {
            // A tween still in its delay has captured nothing yet, so it begins now and the rest
            // of the delay is skipped.
            if (!keep->begun) Begin(*keep);
            if (keep->apply) keep->apply(1.f);
        } catch (...) {
            Log::Failure("tween");
        }
        // Cleared before the completion, so a Kill from inside the callback returns at once.
        // Unlike in Run, an exception in the step above is logged and the completion still runs.
        keep->active = false;
        RunCompletion(*keep);
    } else {
        keep->active = false;
    }
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (data_) data_->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Negative delays count as 0.
    if (data_ && !data_->begun) data_->delayLeft = std::max(0.f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(TimeKind kind) {
    // Run reads this at every step, so the time can be switched midway.
    if (data_) data_->time = kind;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(InlineFunction<void()> callback) {
    // Replaces any earlier callback; there is one per tween. Set on a finished tween, it is not
    // called.
    if (data_) data_->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::Pause() {
    if (data_) data_->paused = true;
    return *this;
}
TweenHandle& TweenHandle::Play() {
    if (data_) data_->paused = false;
    return *this;
}

// ---------------------------------------------------------------- TweenRunner

TweenRunner::TweenRunner(Scene& scene) : scene_(scene) {}

TweenRunner::~TweenRunner() {
    // Handles may outlive the runner and keep the data alive; this makes them read as inactive.
    for (auto& t : tweens_) t->active = false;
}

TweenHandle TweenRunner::Add(std::shared_ptr<Lifeline> target, float duration, InlineFunction<void()> begin,
                             InlineFunction<void(float)> apply) {
    std::shared_ptr<TweenData> d;
    if (free_.empty()) {
        d = std::make_shared<TweenData>();
    } else {
        d = std::move(free_.back());  // reset when it was put there
        free_.pop_back();
    }
    d->target = std::move(target);
    d->duration = std::max(0.f, duration);
    d->begin = std::move(begin);
    d->apply = std::move(apply);
    // Lets Run hold the tween back until a later frame, so it isn't charged for time that passed
    // before it existed.
    d->createdFrame = scene_.clock().FrameCount();
    tweens_.push_back(d);
    return TweenHandle(std::move(d));
}

void TweenRunner::Run() {
    const long frame = scene_.clock().FrameCount();
    const float scaled = scene_.clock().DeltaTime();
    const float unscaled = scene_.clock().UnscaledDeltaTime();
    // Tweens started by completions land past `count` and wait for the next frame. The list only
    // grows while this runs, and each tween stays where it is in memory.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Points at the data, not the list slot: a callback that adds a tween may make the vector
        // reallocate, which would leave a reference to the slot dangling.
        TweenData* d = tweens_[i].get();
        if (!d->active) continue;
        if (!d->TargetAlive()) {
            d->active = false;
            continue;
        }
        // A tween added in frame 10 before Run is skipped in that frame and first advances in
        // frame 11. Paused tweens use up neither delay nor duration.
        if (d->paused || d->createdFrame >= frame) continue;
        float dt = d->time == TimeKind::Scaled ? scaled : unscaled;
        try {
            if (!d->begun) {
                d->delayLeft -= dt;
                if (d->delayLeft > 0) continue;
                // With 0.01 s of delay left and a frame of 0.016 s, delayLeft becomes -0.006 and
                // the tween advances 0.006 s. Without a delay this gives back the whole frame.
                dt = -d->delayLeft;  // the part of this frame left after the delay
                d->delayLeft = 0;
                Begin(*d);
                // The begin step may have killed the tween or destroyed its target.
                if (!d->active || !d->TargetAlive()) continue;
            }
            d->elapsed += dt;
            // A zero duration goes straight to the end, which also avoids dividing by zero.
            const float t = d->duration <= 0 ? 1.f : std::min(1.f, d->elapsed / d->duration);
            if (d->apply) d->apply(Evaluate(d->ease, t));
            // The step may have killed its own tween; checking active again keeps the completion
            // from running after that.
            if (t >= 1.f && d->active) {
                d->active = false;
                RunCompletion(*d);
            }
        } catch (...) {
            Log::Failure("tween");
            // A step that throws ends its tween without a completion, rather than failing again
            // each frame.
            d->active = false;
        }
    }
    // Close up behind the finished ones; those no handle holds are kept for reuse.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenData>& d = tweens_[i];
        // Keeps the survivors in their order, so tweens are still stepped in the order they were
        // added.
        if (d->active && d->TargetAlive()) {
            if (kept != i) tweens_[kept] = std::move(d);
            // A count of 1 means only the list holds it. If a handle still did, reuse would let
            // that old handle control an unrelated tween; such data just leaves the list and is
            // freed with its last handle.
            ++kept;
        } else if (d.use_count() == 1) {
            *d = TweenData{};  // lets go of the target and the closures now
            free_.push_back(std::move(d));
        }
    }
    tweens_.erase(tweens_.begin() + std::ptrdiff_t(kept), tweens_.end());
}

int TweenRunner::Active() const {
    // Includes paused and delayed tweens, and leaves out those with a dead target that Run hasn't
    // removed yet.
    return int(std::count_if(tweens_.begin(), tweens_.end(),
                             [](const std::shared_ptr<TweenData>& d) { return d->active && d->TargetAlive(); }));
}

// ---------------------------------------------------------------- ready-made tweens

namespace Tweens {
namespace {
TweenRunner& RunnerOf(Transform& t) { return t.gameObject().scene().tweens(); }

Vec3 LerpVec(Vec3 a, Vec3 b, float p) { return {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p), Lerp(a.z, b.z, p)}; }

// The ready-made tweens take their start values at their first step, which comes right after
// the delay (the begin step) in the same frame, and keep them in the step itself: no state
// shared between two closures, nothing allocated.
template <typename Get, typename Set>
TweenHandle Vector(Transform& t, Get get, Set set, Vec3 to, float duration) {
    // The closure keeps a raw pointer; t.Life() is passed as the target because the runner checks
    // it before each step.
    Transform* tp = &t;
    return RunnerOf(t).Add(t.Life(), duration, nullptr, [=, from = Vec3{}, begun = false](float p) mutable {
        if (!begun) {
            from = get(*tp);
            begun = true;
        }
        set(*tp, p >= 1 ? to : LerpVec(from, to, p));
    });
}

/// One axis of the world position; the others are left to whoever else moves the object.
TweenHandle MoveAxis(Transform& t, float Vec3::*axis, float to, float duration) {
    Transform* tp = &t;
    return RunnerOf(t).Add(t.Life(), duration, nullptr, [=, from = 0.f, begun = false](float p) mutable {
        // Read afresh at each step, so changes others make to the remaining axes are kept.
        Vec3 pos = tp->Position();
        if (!begun) {
            from = pos.*axis;
            begun = true;
        }
        pos.*axis = p >= 1 ? to : Lerp(from, to, p);
        tp->SetPosition(pos);
    });
}

}  // namespace

TweenHandle Float(Scene& scene, std::shared_ptr<Lifeline> target, std::function<float()> getter,
                  std::function<void(float)> setter, float to, float duration) {
    return scene.tweens().Add(std::move(target), duration, nullptr, [=, from = 0.f, begun = false](float p) mutable {
        if (!begun) {
            from = getter();
            begun = true;
        }
        setter(p >= 1 ? to : Lerp(from, to, p));
    });
}

TweenHandle Move(Transform& t, Vec3 to, float duration) {
    return Vector(
        t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, to, duration);
}

TweenHandle MoveX(Transform& t, float to, float duration) { return MoveAxis(t, &Vec3::x, to, duration); }
TweenHandle MoveY(Transform& t, float to, float duration) { return MoveAxis(t, &Vec3::y, to, duration); }

TweenHandle MoveBy(Transform& t, Vec3 by, float duration) {
    Transform* tp = &t;
    return RunnerOf(t).Add(t.Life(), duration, nullptr, [=, applied = Vec3{}](float p) mutable {
        Vec3 now = by * p;
        // Adds only the difference from the last step: with `by` 10 on an axis, progress 0.25 then
        // 0.5 adds 2.5 twice.
        tp->SetPosition(tp->Position() + (now - applied));
        applied = now;
    });
}

TweenHandle Rotate(Transform& t, float toDegrees, float duration) {
    Transform* tp = &t;
    return RunnerOf(t).Add(t.Life(), duration, nullptr, [=, from = 0.f, turn = 0.f, begun = false](float p) mutable {
        if (!begun) {
            from = tp->LocalRotation();
            turn = WrapDegrees(toDegrees - from);
            begun = true;
        }
        // From 350 to 10 with a turn of 20, halfway is 360; the last step stores 10, not 370.
        tp->SetLocalRotation(p >= 1 ? toDegrees : from + turn * p);
    });
}

TweenHandle Scale(Transform& t, Vec3 to, float duration) {
    return Vector(
        t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vec3 v) { x.SetLocalScale(v); }, to, duration);
}

TweenHandle ColorTo(Scene& scene, std::shared_ptr<Lifeline> target, std::function<Color()> getter,
                    std::function<void(Color)> setter, Color to, float duration) {
    return scene.tweens().Add(
        std::move(target), duration, nullptr, [=, from = Color{}, begun = false](float p) mutable {
            if (!begun) {
                from = getter();
                begun = true;
            }
            if (p >= 1) return setter(to);
            setter({Lerp(from.r, to.r, p), Lerp(from.g, to.g, p), Lerp(from.b, to.b, p), Lerp(from.a, to.a, p)});
        });
}

TweenHandle Typing(Scene& scene, std::shared_ptr<Lifeline> target, std::function<void(const std::string&)> setter,
                   std::string text, float duration, bool richText) {
    // Must be counted before the text is moved into the closure below.
    const size_t total = richText ? RichText::VisibleLength(text) : Text::CodePoints(text);
    return scene.tweens().Add(
        std::move(target), duration, nullptr, [=, text = std::move(text), shown = size_t(-1)](float p) mutable {
            // Ten units at progress 0.35 show floor(3.5) = 3. `shown` starts at a value no count
            // reaches, so the first step calls the setter even for 0 units.
            size_t n = p >= 1 ? total : std::min(total, size_t(std::floor(p * float(total))));
            if (n == shown) return;
            shown = n;
            setter(richText ? RichText::Reveal(text, n) : text.substr(0, Text::CodePointEnd(text, n)));
        });
}

}  // namespace Tweens
}  // namespace Platform
