/*
 * Turns a press of mouse button 0 into a tilemap cell, going from screen point to world position
 * to cell, and logs it.
 */
#include "game/velk_test.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/grid/tilemap.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

#include <fmt/format.h>

namespace Velk::Engine {

PLATFORM_COMPONENT(VelkTest, "VelkTest", Field("tilemap", &VelkTest::tilemap));

void VelkTest::Update() {
    const Platform::Input* input = Platform::Input::Of(scene());
    if (!input || !input->GetMouseButtonDown(0)) return;
    const Platform::Camera* camera = Platform::Camera::Main(scene());
    const Platform::Tilemap* map = tilemap.Get();
    // Without a main camera or an assigned tilemap the press is dropped silently, since there is
    // nothing to convert with.
    if (!camera || !map) return;
    const Platform::Vec3 world = camera->ScreenPointToWorld(Platform::Camera::ToScreenPoint(input->mousePosition()));
    const Platform::Vec3Int cell = map->WorldToCell(world);
    Platform::Log::Info(fmt::format("TileMap Coordinates: ({}, {}, {})", cell.x, cell.y, cell.z));
}

}  // namespace Velk::Engine
