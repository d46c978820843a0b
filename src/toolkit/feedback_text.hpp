#pragma once
// The text feedback: a floating text at the group's position, through FeedbackTextManager.
#include "platform/core/math.hpp"
#include "toolkit/feedback.hpp"

#include <string>

namespace Velk::Tool {

class FeedbackText : public Feedback {
public:
    /// On: prefix, the strength, suffix. Off: prefix, the fixed text, suffix.
    bool UseFeedbacksIntensity_bool = true;
    std::string Prefix_string;
    std::string Suffix_string;
    std::string NOUseFeedbacksIntensityText_string;
    Platform::Color _Color{};
    /// From the world position of the group's object.
    Platform::Vec3 PositionOffset_Vector3{};
    /// The last text shown.
    std::string str_string;

    void PlayFeedback(int value) override;
};

}  // namespace Velk::Tool
