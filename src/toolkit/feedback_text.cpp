/*
 * Builds a line of text from the strength or a fixed string and hands it to the text manager, to
 * appear at the group's position plus an offset. Without an owner group or a manager nothing
 * appears.
 */
#include "toolkit/feedback_text.hpp"

#include "platform/assets/component_registry.hpp"
#include "toolkit/feedback_text_manager.hpp"
#include "toolkit/feedbacks.hpp"

#include <fmt/format.h>

namespace Velk::Tool {

PLATFORM_COMPONENT(FeedbackText, "FeedbackText", Inherit<Feedback>(),
                   Field("UseFeedbacksIntensity_bool", &FeedbackText::UseFeedbacksIntensity_bool),
                   Field("Prefix_string", &FeedbackText::Prefix_string),
                   Field("Suffix_string", &FeedbackText::Suffix_string),
                   Field("NOUseFeedbacksIntensityText_string", &FeedbackText::NOUseFeedbacksIntensityText_string),
                   Field("_Color", &FeedbackText::_Color),
                   Field("PositionOffset_Vector3", &FeedbackText::PositionOffset_Vector3));

void FeedbackText::PlayFeedback(int value) {
    // With prefix "-" and suffix "!", a strength of 12 gives "-12!"; with the switch off and the
    // fixed text "Miss" it gives "-Miss!".
    str_string = UseFeedbacksIntensity_bool
                     ? fmt::format("{}{}{}", Prefix_string, value, Suffix_string)
                     : fmt::format("{}{}{}", Prefix_string, NOUseFeedbacksIntensityText_string, Suffix_string);
    // The group that played it first; a member played only by a destroyed group shows nothing.
    const Feedbacks* group = Owner_Feedbacks.Get();
    if (!group) return;
    // Read when the reaction runs, so a delayed text appears where the group stands by then. The
    // offset is added along world axes and does not turn with the group.
    const Platform::Vec3 position = group->transform().Position() + PositionOffset_Vector3;
    if (FeedbackTextManager* texts = FeedbackTextManager::Instance())
        texts->PlayFeedbackText(position, _Color, str_string);
}

}  // namespace Velk::Tool
