#include "app/start_points.hpp"

#include "battle/character.hpp"
#include "battle/character_handle_inventory.hpp"
#include "battle/inventory.hpp"
#include "battle/item.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/render/camera.hpp"
#include "platform/core/scene.hpp"
#include "screens/test_ui.hpp"
#include "toolkit/ui_manager.hpp"

#include <array>

namespace App {

namespace {

// Nothing in the game opens the test screen, so no presses lead there.
void TestScreen(Platform::Scene&, Platform::ScriptedInput&) {
    Velk::Tool::UIManager::Instance()->OpenUI<Velk::Engine::TestUI>(nullptr);
}

// The shipped spirit blade (a weapon with a skill) on a bag in the player's grid, pressed with
// the mouse and held for ten seconds: its tooltip opens through the item's own press.
constexpr int kSpiritBlade = 1301;
constexpr int kQiankunBag = 1403;
constexpr int kHeldFrames = 600;

void Tooltip(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    if (!scene.FindObjectOfType<Platform::ColliderPointer>())
        scene.CreateObject("Pointer")->AddComponent<Platform::ColliderPointer>();
    Velk::Engine::Character* player = nullptr;
    for (Velk::Engine::Character* c : scene.FindObjectsOfType<Velk::Engine::Character>())
        if (c->isPlayer) player = c;
    Velk::Engine::CharacterHandleInventory* handle =
        player ? player->gameObject().GetComponent<Velk::Engine::CharacterHandleInventory>() : nullptr;
    Velk::Engine::Inventory* grid = handle ? handle->_Inventory.Get() : nullptr;
    if (!grid) {
        // The player's fighter as the scene holds it, with its grid at the screen's top left.
        Platform::GameObject* object = scene.CreateObject("Player");
        player = object->AddComponent<Velk::Engine::Character>();
        player->isPlayer = true;
        handle = object->AddComponent<Velk::Engine::CharacterHandleInventory>();
        handle->Owner_Character = player;
        Platform::GameObject* gridObject = scene.CreateObject("Grid", object);
        gridObject->transform().SetPosition({-8.4f, 4.4f, 0});
        grid = gridObject->AddComponent<Velk::Engine::Inventory>();
        grid->InitializeSlots();
        grid->Owner = handle;
        handle->_Inventory = grid;
    }
    grid->PlaceSavedItem({kQiankunBag, 0, {0, 0, 0}});
    Velk::Engine::Item* blade = grid->PlaceSavedItem({kSpiritBlade, 0, {1, 0, 0}});
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    if (!blade || !camera) {
        Platform::Log::Error("start point tooltip: no spirit blade in the grid, or no camera");
        return;
    }
    // The root marker sits on the centre of an occupied cell, so on one of the item's colliders.
    const Platform::Transform* marker = blade->Positon_Transform.Get();
    const Platform::Vec2 at = camera->WorldToScreenPoint(marker ? marker->Position() : blade->transform().Position());
    // The first frames settle the item's colliders; then the press, held.
    pointer.Hold({.touches = {}, .mousePosition = at, .mouseButtons = 0}, 2);
    pointer.Hold({.touches = {}, .mousePosition = at, .mouseButtons = 1}, kHeldFrames);
}

constexpr std::array kStartPoints{
    StartPoint{"test-screen", "the interface module's test screen", &TestScreen},
    StartPoint{"tooltip", "a weapon's tooltip, held open over the player's grid", &Tooltip},
};

}  // namespace

std::span<const StartPoint> StartPoints() { return kStartPoints; }

const StartPoint* FindStartPoint(std::string_view name) {
    for (const StartPoint& p : kStartPoints)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace App
