/*
 * Start copies the transform's z rotation; Update advances y with game time and writes that z
 * back.
 */
#include "game/rotate.hpp"

#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(Rotate, "Rotate");

void Rotate::Start() { angle = {0, 0, transform().LocalRotation()}; }

void Rotate::Update() {
    angle.y += scene().clock().DeltaTime() * 100;
    transform().SetLocalRotation(angle.z);
}

}  // namespace Velk::Engine
