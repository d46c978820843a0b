/*
 * Gives pooled objects a lifetime by switching them off after a delay, which makes them free for
 * the next request.
 */
#include "toolkit/super_poolable_object.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/tasks.hpp"

#include <cmath>

namespace Velk::Tool {

PLATFORM_COMPONENT(SuperPoolableObject, "SuperPoolableObject",
                   Field("LifeTime_float", &SuperPoolableObject::LifeTime_float));

Platform::Task<> SwitchOffAfter(Platform::Scene& scene, Platform::Ref<Platform::GameObject> object, double ms) {
    co_await Platform::Tasks::Delay(scene, ms);
    // Looked up again after the wait, since the object may have been destroyed meanwhile.
    if (Platform::GameObject* o = object.Get()) o->SetActive(false);
}

void SuperPoolableObject::OnEnable() {
    if (LifeTime_float == 0 || !std::isfinite(LifeTime_float)) return;
    // Fractions of a second are dropped: 2.9 gives 2200 ms and 0.5 gives 200 ms.
    const double ms = std::trunc(double(LifeTime_float)) * 1000 + 200;
    SwitchOffAfter(scene(), &gameObject(), ms).Forget();
}

}  // namespace Velk::Tool
