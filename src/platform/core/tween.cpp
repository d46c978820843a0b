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
struct TweenData {
    std::shared_ptr<Lifeline> target;  // null: tied to nothing
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    TimeKind time = TimeKind::Scaled;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    long createdFrame = 0;
    bool begun = false;
    bool active = true;
    bool paused = false;

    bool TargetAlive() const { return !target || target->alive; }
};
}  // namespace detail

namespace {
using detail::TweenData;

void RunCompletion(TweenData& d) {
    if (!d.onComplete) return;
    auto callback = d.onComplete;  // the callback may replace it on a handle it still holds
    try {
        callback();
    } catch (...) {
        Log::Failure("tween completion");
    }
}

void Begin(TweenData& d) {
    d.begun = true;
    if (d.begin) d.begin();
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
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
    if (!IsActive()) return;
    auto keep = data_;  // the completion may drop the last handle
    if (complete) {
        try {
            if (!keep->begun) Begin(*keep);
            if (keep->apply) keep->apply(1.f);
        } catch (...) {
            Log::Failure("tween");
        }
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
    if (data_ && !data_->begun) data_->delayLeft = std::max(0.f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(TimeKind kind) {
    if (data_) data_->time = kind;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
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
    for (auto& t : tweens_) t->active = false;
}

TweenHandle TweenRunner::Add(std::shared_ptr<Lifeline> target, float duration, std::function<void()> begin,
                             std::function<void(float)> apply) {
    auto d = std::make_shared<TweenData>();
    d->target = std::move(target);
    d->duration = std::max(0.f, duration);
    d->begin = std::move(begin);
    d->apply = std::move(apply);
    d->createdFrame = scene_.clock().FrameCount();
    tweens_.push_back(d);
    return TweenHandle(d);
}

void TweenRunner::Run() {
    const long frame = scene_.clock().FrameCount();
    const float scaled = scene_.clock().DeltaTime();
    const float unscaled = scene_.clock().UnscaledDeltaTime();
    // Tweens started by completions wait for the next frame.
    std::vector<std::shared_ptr<TweenData>> current = std::move(spare_);
    current.assign(tweens_.begin(), tweens_.end());
    for (const auto& d : current) {
        if (!d->active) continue;
        if (!d->TargetAlive()) {
            d->active = false;
            continue;
        }
        if (d->paused || d->createdFrame >= frame) continue;
        float dt = d->time == TimeKind::Scaled ? scaled : unscaled;
        try {
            if (!d->begun) {
                d->delayLeft -= dt;
                if (d->delayLeft > 0) continue;
                dt = -d->delayLeft;  // the part of this frame left after the delay
                d->delayLeft = 0;
                Begin(*d);
                if (!d->active || !d->TargetAlive()) continue;
            }
            d->elapsed += dt;
            const float t = d->duration <= 0 ? 1.f : std::min(1.f, d->elapsed / d->duration);
            if (d->apply) d->apply(Evaluate(d->ease, t));
            if (t >= 1.f && d->active) {
                d->active = false;
                RunCompletion(*d);
            }
        } catch (...) {
            Log::Failure("tween");
            d->active = false;
        }
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenData>& d) { return !d->active || !d->TargetAlive(); });
    current.clear();
    spare_ = std::move(current);
}

int TweenRunner::Active() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(),
                             [](const std::shared_ptr<TweenData>& d) { return d->active && d->TargetAlive(); }));
}

// ---------------------------------------------------------------- ready-made tweens

namespace Tweens {
namespace {
TweenRunner& RunnerOf(Transform& t) { return t.gameObject().scene().tweens(); }

Vec3 LerpVec(Vec3 a, Vec3 b, float p) { return {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p), Lerp(a.z, b.z, p)}; }

template <typename Get, typename Set>
TweenHandle Vector(Transform& t, Get get, Set set, Vec3 to, float duration) {
    auto from = std::make_shared<Vec3>();
    Transform* tp = &t;
    return RunnerOf(t).Add(
        t.Life(), duration, [=] { *from = get(*tp); }, [=](float p) { set(*tp, p >= 1 ? to : LerpVec(*from, to, p)); });
}

/// One axis of the world position; the others are left to whoever else moves the object.
TweenHandle MoveAxis(Transform& t, float Vec3::*axis, float to, float duration) {
    auto from = std::make_shared<float>(0.f);
    Transform* tp = &t;
    return RunnerOf(t).Add(
        t.Life(), duration, [=] { *from = tp->Position().*axis; },
        [=](float p) {
            Vec3 pos = tp->Position();
            pos.*axis = p >= 1 ? to : Lerp(*from, to, p);
            tp->SetPosition(pos);
        });
}

}  // namespace

TweenHandle Float(Scene& scene, std::shared_ptr<Lifeline> target, std::function<float()> getter,
                  std::function<void(float)> setter, float to, float duration) {
    auto from = std::make_shared<float>(0.f);
    return scene.tweens().Add(
        std::move(target), duration, [=] { *from = getter(); },
        [=](float p) { setter(p >= 1 ? to : Lerp(*from, to, p)); });
}

TweenHandle Move(Transform& t, Vec3 to, float duration) {
    return Vector(
        t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, to, duration);
}

TweenHandle MoveX(Transform& t, float to, float duration) { return MoveAxis(t, &Vec3::x, to, duration); }
TweenHandle MoveY(Transform& t, float to, float duration) { return MoveAxis(t, &Vec3::y, to, duration); }

TweenHandle MoveBy(Transform& t, Vec3 by, float duration) {
    auto applied = std::make_shared<Vec3>();
    Transform* tp = &t;
    return RunnerOf(t).Add(
        t.Life(), duration, [=] { *applied = {}; },
        [=](float p) {
            Vec3 now = by * p;
            tp->SetPosition(tp->Position() + (now - *applied));
            *applied = now;
        });
}

TweenHandle Rotate(Transform& t, float toDegrees, float duration) {
    auto from = std::make_shared<float>(0.f);
    auto turn = std::make_shared<float>(0.f);
    Transform* tp = &t;
    return RunnerOf(t).Add(
        t.Life(), duration,
        [=] {
            *from = tp->LocalRotation();
            *turn = WrapDegrees(toDegrees - *from);
        },
        [=](float p) { tp->SetLocalRotation(p >= 1 ? toDegrees : *from + *turn * p); });
}

TweenHandle Scale(Transform& t, Vec3 to, float duration) {
    return Vector(
        t, [](Transform& x) { return x.LocalScale(); }, [](Transform& x, Vec3 v) { x.SetLocalScale(v); }, to, duration);
}

TweenHandle ColorTo(Scene& scene, std::shared_ptr<Lifeline> target, std::function<Color()> getter,
                    std::function<void(Color)> setter, Color to, float duration) {
    auto from = std::make_shared<Color>();
    return scene.tweens().Add(
        std::move(target), duration, [=] { *from = getter(); },
        [=](float p) {
            if (p >= 1) return setter(to);
            setter({Lerp(from->r, to.r, p), Lerp(from->g, to.g, p), Lerp(from->b, to.b, p), Lerp(from->a, to.a, p)});
        });
}

TweenHandle Typing(Scene& scene, std::shared_ptr<Lifeline> target, std::function<void(const std::string&)> setter,
                   std::string text, float duration, bool richText) {
    const size_t total = richText ? RichText::VisibleLength(text) : Text::CodePoints(text);
    auto shown = std::make_shared<size_t>(size_t(-1));
    return scene.tweens().Add(
        std::move(target), duration, [=] { *shown = size_t(-1); },
        [=, text = std::move(text)](float p) {
            size_t n = p >= 1 ? total : std::min(total, size_t(std::floor(p * float(total))));
            if (n == *shown) return;
            *shown = n;
            setter(richText ? RichText::Reveal(text, n) : text.substr(0, Text::CodePointEnd(text, n)));
        });
}

}  // namespace Tweens
}  // namespace Platform
