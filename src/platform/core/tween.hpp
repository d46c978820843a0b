#pragma once
// Tweens: values moved towards an end over a duration, advanced in step 7 of Scene::Tick.
//
// A tween captures its start value when it begins (after its delay). The default ease is
// out-quad. A tween whose target is destroyed stops silently, without its completion.
/// Ownership: the scene's TweenRunner owns every tween; a TweenHandle is a checked handle that
/// reads as inactive once the tween has finished or been killed. A finished tween that no handle
/// holds any more is kept for the next one, and small steps and completions are held inline, so
/// starting and finishing the ready-made tweens allocates nothing once a few have run.
#include "platform/core/inline_function.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/time.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class Scene;
class Transform;

enum class Ease { OutQuad, InQuad, InOutQuad, InOutSine, Linear };

/// Eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

namespace detail {
struct TweenData;
}

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenData> data) : data_(std::move(data)) {}

    /// Not yet finished nor killed.
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Stops it. With `complete`, first jumps to the end value and runs the completion at once.
    void Kill(bool complete = false);

    TweenHandle& SetEase(Ease ease);
    /// Seconds before it begins (and captures its start value).
    TweenHandle& SetDelay(float seconds);
    /// Unscaled tweens ignore the time scale.
    TweenHandle& SetUpdate(TimeKind kind);
    TweenHandle& OnComplete(InlineFunction<void()> callback);
    TweenHandle& Pause();
    TweenHandle& Play();

private:
    std::shared_ptr<detail::TweenData> data_;
};

/// The tweens of one scene. Owned by the Scene.
class TweenRunner {
public:
    explicit TweenRunner(Scene& scene);
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The general form: `apply(progress)` gets the eased progress 0..1 on every step; `begin`
    /// runs once when the delay is over, to capture start values. `target` ties the tween's life
    /// to an object (null: none).
    TweenHandle Add(std::shared_ptr<Lifeline> target, float duration, InlineFunction<void()> begin,
                    InlineFunction<void(float)> apply);

    /// Step 7 of the frame.
    void Run();
    int Active() const;

private:
    Scene& scene_;
    std::vector<std::shared_ptr<detail::TweenData>> tweens_;
    // Finished tweens that nothing else holds, ready for reuse.
    std::vector<std::shared_ptr<detail::TweenData>> free_;
};

/// Ready-made tweens, in the scene of their target.
namespace Tweens {

/// A float between `getter`'s value at the start and `to`.
TweenHandle Float(Scene& scene, std::shared_ptr<Lifeline> target, std::function<float()> getter,
                  std::function<void(float)> setter, float to, float duration);
/// World position.
TweenHandle Move(Transform& t, Vec3 to, float duration);
TweenHandle MoveX(Transform& t, float to, float duration);
TweenHandle MoveY(Transform& t, float to, float duration);
/// Additive: moves by `by`, adding only its own increments, so overlapping moves add up.
TweenHandle MoveBy(Transform& t, Vec3 by, float duration);
/// Local rotation to `toDegrees`, the shortest way round.
TweenHandle Rotate(Transform& t, float toDegrees, float duration);
TweenHandle Scale(Transform& t, Vec3 to, float duration);
/// A colour between `getter`'s value at the start and `to`.
TweenHandle ColorTo(Scene& scene, std::shared_ptr<Lifeline> target, std::function<Color()> getter,
                    std::function<void(Color)> setter, Color to, float duration);
/// Types `text` out: `setter` gets the first n code points as n grows to the whole text. With
/// `richText` n counts visible units only and every partial text keeps its colour tags closed
/// (RichText::Reveal), so no tag is ever shown as characters.
TweenHandle Typing(Scene& scene, std::shared_ptr<Lifeline> target, std::function<void(const std::string&)> setter,
                   std::string text, float duration, bool richText = false);

}  // namespace Tweens
}  // namespace Platform
