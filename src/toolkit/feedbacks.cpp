/*
 * Plays or stops a set of feedback components as one group, filling the list from the owning
 * object at the first play and reusing it afterwards.
 */
#include "toolkit/feedbacks.hpp"

#include "platform/assets/component_registry.hpp"
#include "toolkit/feedback.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(Feedbacks, "Feedbacks", Field("Feedback_List", &Feedbacks::Feedback_List));

void Feedbacks::CollectMembers() {
    // Appends without clearing, so a further call would enter the same components again;
    // IsInit_bool keeps PlayFeedbacks to one.
    for (Feedback* member : gameObject().GetComponents<Feedback>()) Feedback_List.emplace_back(member);
    IsInit_bool = true;
}

void Feedbacks::PlayFeedbacks(Platform::GameObject* owner, int Value) {
    // Only this first call stores the owner; one passed to a later play is not used.
    if (!IsInit_bool) Init(owner);
    // A member's reaction may add members to the list; play the ones there now.
    const std::vector<Platform::Ref<Feedback>> members = Feedback_List;
    for (const auto& ref : members)
        if (Feedback* member = ref.Get()) member->Play(*this, Value);
}

void Feedbacks::Init(Platform::GameObject* owner) {
    Owner_Object = owner;
    CollectMembers();
}

void Feedbacks::StopFeedbacks() {
    for (const auto& ref : Feedback_List)
        if (Feedback* member = ref.Get()) member->Stop();
}

}  // namespace Velk::Tool
