/*
 * Flashes a set of sprites red by tweening their colours out and back. Init gathers the renderers
 * and the colour to return to; each play then runs one pair of tweens per renderer, the second
 * started when the first completes.
 */
#include "toolkit/feedback_flash.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/tween.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(FeedbackFlash, "FeedbackFlash", Inherit<Feedback>(),
                   Field("SpriteRoot", &FeedbackFlash::SpriteRoot));

using Platform::Color;
using Platform::Ref;
using Platform::SpriteRenderer;

void FeedbackFlash::Init(Feedbacks& Owner) {
    Feedback::Init(Owner);
    Platform::GameObject* root = SpriteRoot.Get();
    if (!root) return;
    // Cleared first, so a repeated Init does not list a renderer twice.
    _SpriteRendererArray.clear();
    for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>())
        _SpriteRendererArray.emplace_back(renderer);
    if (!_SpriteRendererArray.empty()) InitColor = _SpriteRendererArray.front()->color;
}

void FeedbackFlash::PlayFeedback(int) {
    constexpr Color kRed{1, 0, 0, 1};
    constexpr float kHalf = 0.1f;
    for (const Ref<SpriteRenderer>& ref : _SpriteRendererArray) {
        SpriteRenderer* renderer = ref.Get();
        if (!renderer) continue;
        Platform::Scene& scene = renderer->scene();
        auto get = [ref] { return ref.Get() ? ref->color : Color{}; };
        auto set = [ref](Color c) {
            if (SpriteRenderer* r = ref.Get()) r->color = c;
        };
        // The colour saved at Init is used, not the present one, so a flash started while a sprite
        // is still reddish ends on the saved colour.
        const Color back = InitColor;
        // Each tween is tied to its renderer's life, and the Ref is checked again before the way
        // back starts.
        Platform::Tweens::ColorTo(scene, renderer->Life(), get, set, kRed, kHalf).OnComplete([ref, get, set, back] {
            if (SpriteRenderer* r = ref.Get()) Platform::Tweens::ColorTo(r->scene(), r->Life(), get, set, back, kHalf);
        });
    }
}

}  // namespace Velk::Tool
