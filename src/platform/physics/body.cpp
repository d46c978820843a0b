/*
 * Registers the body and its box collider as named components, tying field names to their members.
 */
#include "platform/physics/body.hpp"

#include "platform/assets/component_registry.hpp"

namespace Platform {

// velocity is not listed, being a result the physics world writes after a step.
PLATFORM_COMPONENT(Rigidbody2D, "Rigidbody2D", Field("bodyType", &Rigidbody2D::bodyType),
                   Field("gravityScale", &Rigidbody2D::gravityScale));
PLATFORM_COMPONENT(BoxCollider2D, "BoxCollider2D", Field("size", &BoxCollider2D::size),
                   Field("offset", &BoxCollider2D::offset), Field("density", &BoxCollider2D::density),
                   Field("friction", &BoxCollider2D::friction));

}  // namespace Platform
