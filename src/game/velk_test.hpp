#pragma once
// A scene check: logs the tile-grid cell under the pointer whenever the primary button goes down.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace Platform {
class Tilemap;
}

namespace Velk::Engine {

/// Nothing in the game refers to it.
class VelkTest : public Platform::Component {
public:
    Platform::Ref<Platform::Tilemap> tilemap;  // scene

    void Update() override;
};

}  // namespace Velk::Engine
