#include "platform/render/animator.hpp"

#include "platform/assets/component_registry.hpp"

namespace Platform {

PLATFORM_COMPONENT(Animator, "Animator");

}  // namespace Platform
