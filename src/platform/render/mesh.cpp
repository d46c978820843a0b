/*
 * Registers the mesh holder as a component, without any serialized fields.
 */
#include "platform/render/mesh.hpp"

#include "platform/assets/component_registry.hpp"

namespace Platform {

PLATFORM_COMPONENT(MeshFilter, "MeshFilter");

}  // namespace Platform
