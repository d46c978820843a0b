/*
 * Gives every feedback kind its common play path: bind to a group on first use, then react at once
 * or after a delay through the virtual PlayFeedback.
 */
#include "toolkit/feedback.hpp"

#include "platform/assets/component_registry.hpp"
#include "toolkit/feedbacks.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(Feedback, "Feedback", Field("DeleyTime_float", &Feedback::DeleyTime_float));

void Feedback::Init(Feedbacks& Owner) {
    Owner_Feedbacks = &Owner;
    IsInit_bool = true;
}

void Feedback::PlayFeedback(int) {}

void Feedback::Play(Feedbacks& Owner, int value) {
    // Later plays by another group keep the first owner.
    if (!IsInit_bool) Init(Owner);
    if (DeleyTime_float != 0) {
        const float ms = DeleyTime_float * 1000.0f;
        // 0.25 seconds becomes 250 ms; fractions of a millisecond are cut off.
        DelayedPlay(this, &Owner, Platform::TruncateToInt(ms), value).Forget();
        return;
    }
    PlayFeedback(value);
}

void Feedback::Stop() {}

Platform::Task<> Feedback::DelayedPlay(Platform::Ref<Feedback> self, Platform::Ref<Feedbacks> group, int ms,
                                       int value) {
    // Taken before the wait, while the member is surely alive.
    Platform::Scene& scene = self->scene();
    co_await Platform::Tasks::Delay(scene, ms);
    // A kind may read its group when it reacts (the text's position), so both must still be there.
    Feedback* member = self.Get();
    if (member && group.Get()) member->PlayFeedback(value);
}

}  // namespace Velk::Tool
