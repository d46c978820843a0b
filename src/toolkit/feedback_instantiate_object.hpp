#pragma once
// The spawn feedback: an effect object from a pool, placed on the feedback's own object.
#include "toolkit/feedback.hpp"
#include "toolkit/super_object_pooler.hpp"

#include <string>
#include <vector>

namespace Velk::Tool {

/// The effect ends itself (a SuperPoolableObject lifetime, say); the feedback never switches it
/// off. A member without templates is skipped with a warning, and its group plays on.
class FeedbackInstantiateObject : public Feedback {
public:
    std::vector<Platform::Ref<Platform::GameObject>> InstantiateObject_List;  // scene
    std::string SuperObjectPoolerName_string;                                 // scene
    /// The copy becomes a child of this object, with no rotation of its own in the world.
    bool isParent = false;
    int PoolSize_int = 5;
    /// Made at the first play, on this object, with one weight-1 entry per template.
    Platform::Ref<SuperObjectPooler> InstantiateObject_SuperObjectPooler;

    void PlayFeedback(int value) override;

private:
    bool warned_ = false;
};

}  // namespace Velk::Tool
