#pragma once
// Logs the grid cell under a left click, for laying out scenes.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace Platform {
class Tilemap;
}

namespace Velk::Engine {

class TileMapDebugger : public Platform::Component {
public:
    Platform::Ref<Platform::Tilemap> tilemap;

    void Update() override;
};

}  // namespace Velk::Engine
