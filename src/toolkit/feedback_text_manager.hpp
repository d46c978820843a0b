#pragma once
// The floating texts of the feedbacks: pooled text objects, each animated by its SingTextPlay.
#include "platform/core/math.hpp"
#include "toolkit/super_object_pooler.hpp"
#include "toolkit/super_singleton.hpp"

#include <string>
#include <string_view>

namespace Velk::Tool {

class FeedbackTextManager : public SuperSingleton<FeedbackTextManager> {
public:
    static constexpr std::string_view kTypeName = "FeedbackTextManager";

    /// The pool of text objects; their template carries a SingTextPlay.
    Platform::Ref<SuperObjectPooler> Text_SuperObjectPooler;  // scene
    /// The canvas order of the next text: later texts draw above earlier ones. Never reset.
    int sort = 0;  // scene

    /// One floating text; nothing (with a warning) without a pool or a SingTextPlay on its copy.
    void PlayFeedbackText(Platform::Vec3 position, Platform::Color color, const std::string& str);
    /// (random x in 0..value, random y in 0..value, 0).
    Platform::Vec3 GenerateRandomVector3(float value);
};

}  // namespace Velk::Tool
