#pragma once
// The flash feedback: the sprites under a root turn red and back.
#include "platform/core/math.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "toolkit/feedback.hpp"

#include <vector>

namespace Velk::Tool {

/// Every renderer returns to the first renderer's colour at initialisation, not to its own.
class FeedbackFlash : public Feedback {
public:
    Platform::Ref<Platform::GameObject> SpriteRoot;  // scene
    /// The renderers on SpriteRoot and its active descendants, collected by Init.
    std::vector<Platform::Ref<Platform::SpriteRenderer>> _SpriteRendererArray;
    Platform::Color InitColor{};

    void Init(Feedbacks& Owner) override;
    /// Red in 0.1 s, then back to InitColor in 0.1 s, in scaled time; nothing without renderers.
    void PlayFeedback(int value) override;
};

}  // namespace Velk::Tool
