/*
 * Turns a left click into a log line with the world point and the tilemap cell under it, going
 * from mouse position to screen point to world to cell.
 */
#include "battle/grid/tile_map_debugger.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/grid/tilemap.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "toolkit/camera_manager.hpp"

#include <fmt/format.h>

namespace Velk::Engine {

PLATFORM_COMPONENT(TileMapDebugger, "TileMapDebugger", Field("tilemap", &TileMapDebugger::tilemap));

void TileMapDebugger::Update() {
    const Platform::Input* input = Platform::Input::Of(scene());
    if (!input || !input->GetMouseButtonDown(0)) return;
    Velk::Tool::CameraManager* cameras = Velk::Tool::CameraManager::Instance();
    // The camera is looked up on each click, so a change of main camera is followed.
    const Platform::Camera* camera = cameras ? cameras->Main_Camera.Get() : nullptr;
    const Platform::Tilemap* map = tilemap.Get();
    // Without a main camera or a tilemap the click is dropped with no message.
    if (!camera || !map) return;
    const Platform::Vec3 world = camera->ScreenPointToWorld(Platform::Camera::ToScreenPoint(input->mousePosition()));
    const Platform::Vec3Int cell = map->WorldToCell(world);
    Platform::Log::Info(fmt::format("Mouse Position: ({}, {}, {}), TileMap Position: ({}, {}, {})", world.x, world.y,
                                    world.z, cell.x, cell.y, cell.z));
}

}  // namespace Velk::Engine
