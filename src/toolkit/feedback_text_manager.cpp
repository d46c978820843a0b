/*
 * Shows floating texts taken from one pool, handing each its string, place, colour and sorting
 * number. A missing pool or an unsuitable copy costs only that text and a warning.
 */
#include "toolkit/feedback_text_manager.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "toolkit/sing_text_play.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(FeedbackTextManager, "FeedbackTextManager",
                   Field("Text_SuperObjectPooler", &FeedbackTextManager::Text_SuperObjectPooler),
                   Field("sort", &FeedbackTextManager::sort));

void FeedbackTextManager::PlayFeedbackText(Platform::Vec3 position, Platform::Color color, const std::string& str) {
    SuperObjectPooler* pooler = Text_SuperObjectPooler.Get();
    if (!pooler) {
        Platform::Log::Warning("FeedbackTextManager: no text pool; \"{}\" is not shown", str);
        return;
    }
    Platform::GameObject* copy = pooler->GetPooledObject();
    SingTextPlay* text = copy ? copy->GetComponent<SingTextPlay>() : nullptr;
    if (!text) {
        Platform::Log::Warning("FeedbackTextManager: its pool gave no text with a SingTextPlay; \"{}\" is not shown",
                               str);
        return;
    }
    text->Init(str, position, color, sort);
    // Each shown text gets a number one above the last: from 10 they run 10, 11, 12. Failed
    // requests return earlier and use none.
    sort += 1;
}

// Draws x, then y, between 0 and `value`, with z at 0. Both draws advance the scene's random
// generator.
Platform::Vec3 FeedbackTextManager::GenerateRandomVector3(float value) {
    Platform::Random& random = scene().random();
    const float x = random.RangeFloat(0, value);
    const float y = random.RangeFloat(0, value);
    return {x, y, 0};
}

}  // namespace Velk::Tool
