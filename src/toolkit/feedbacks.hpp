#pragma once
// A group of feedbacks played together with one strength value.
#include "platform/core/scene.hpp"

#include <vector>

namespace Velk::Tool {

class Feedback;

/// Plays every Feedback component of its own object (after any the scene listed) in order. The
/// members are collected at the first play and kept.
class Feedbacks : public Platform::Component {
public:
    std::vector<Platform::Ref<Feedback>> Feedback_List;
    Platform::Ref<Platform::GameObject> Owner_Object;
    bool IsInit_bool = false;

    /// Collects the members on the first call, then plays each with `Value`.
    void PlayFeedbacks(Platform::GameObject* owner, int Value);
    void PlayFeedbacks(int Value) { PlayFeedbacks(nullptr, Value); }
    void Init(Platform::GameObject* owner);
    void StopFeedbacks();

private:
    void CollectMembers();
};

}  // namespace Velk::Tool
