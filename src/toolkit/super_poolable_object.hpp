#pragma once
// A pooled copy that switches itself off a fixed time after each activation.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"

namespace Velk::Tool {

/// Each activation starts a timer of its own (none when LifeTime_float is 0): after
/// (whole seconds of LifeTime_float) x 1000 + 200 ms of scaled game time the object is switched
/// off, if it still exists. Earlier timers are not cancelled by a later activation.
/// Switches `object` off after `ms` of scaled game time, if it still exists then.
Platform::Task<> SwitchOffAfter(Platform::Scene& scene, Platform::Ref<Platform::GameObject> object, double ms);

class SuperPoolableObject : public Platform::Component {
public:
    float LifeTime_float = 0;

    void OnEnable() override;
};

}  // namespace Velk::Tool
