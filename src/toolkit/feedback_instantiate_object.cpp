/*
 * Spawns a pooled effect copy at this object's position on each play. The pool is made on the
 * first play that has a live template and reused afterwards; a copy is placed, optionally
 * parented, scaled and only then switched on.
 */
#include "toolkit/feedback_instantiate_object.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <algorithm>

namespace Velk::Tool {

PLATFORM_COMPONENT(FeedbackInstantiateObject, "FeedbackInstantiateObject", Inherit<Feedback>(),
                   Field("InstantiateObject_List", &FeedbackInstantiateObject::InstantiateObject_List),
                   Field("SuperObjectPoolerName_string", &FeedbackInstantiateObject::SuperObjectPoolerName_string),
                   Field("isParent", &FeedbackInstantiateObject::isParent),
                   Field("PoolSize_int", &FeedbackInstantiateObject::PoolSize_int));

using Platform::GameObject;

void FeedbackInstantiateObject::PlayFeedback(int) {
    // Empty references do not count: a list of three with one destroyed object still plays, from a
    // pool of two templates.
    const bool anyTemplate = std::any_of(InstantiateObject_List.begin(), InstantiateObject_List.end(),
                                         [](const Platform::Ref<GameObject>& t) { return t.Get() != nullptr; });
    if (!anyTemplate) {
        // Once per member: the same group plays on every hit.
        if (!warned_)
            Platform::Log::Warning("{}: its FeedbackInstantiateObject has no template to spawn; skipped",
                                   gameObject().name);
        warned_ = true;
        return;
    }
    // The pool takes its templates, name and size here, so later changes to those fields do not
    // reach it while it lives.
    if (!InstantiateObject_SuperObjectPooler.Get()) {
        // A missing template would be picked as often as the others and spawn nothing.
        std::vector<GameObject*> templates;
        for (const auto& t : InstantiateObject_List)
            if (GameObject* live = t.Get()) templates.push_back(live);
        InstantiateObject_SuperObjectPooler = SuperObjectPooler::GetSuperObjectPooler(
            templates, gameObject(), SuperObjectPoolerName_string, PoolSize_int);
    }
    GameObject* copy = InstantiateObject_SuperObjectPooler->GetPooledObject();
    // The pool may give no copy; this play then shows nothing.
    if (!copy) return;
    Platform::Transform& own = transform();
    copy->transform().SetPosition(own.Position());
    if (isParent) {
        // Parenting comes before the rotation reset, so the zero rotation is the one the copy
        // keeps under its new parent.
        copy->SetParent(&gameObject(), true);
        copy->transform().SetRotation(0);
    }
    copy->transform().SetLocalScale(own.LossyScale());
    // Switched on last, so whatever starts on activation finds the copy already in place.
    copy->SetActive(true);
}

}  // namespace Velk::Tool
