#include "app/start_points.hpp"

#include "battle/inventory.hpp"
#include "battle/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/store_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"
#include "platform/render/camera.hpp"
#include "screens/store_ui.hpp"
#include "screens/test_ui.hpp"
#include "toolkit/ui_manager.hpp"

#include <array>

namespace App {

namespace {

using Velk::Engine::BattleManager;
using Velk::Engine::GameManager;
using Velk::Engine::Item;
using Velk::Engine::StoreManager;
using Velk::Engine::StoreUI;

// Nothing in the game opens the test screen, so no presses lead there.
void TestScreen(Platform::Scene&, Platform::ScriptedInput&) {
    Velk::Tool::UIManager::Instance()->OpenUI<Velk::Engine::TestUI>(nullptr);
}

/// What the main menu's game button does: a new run and its first shop.
void OpenFirstShop() {
    GameManager::Instance()->ResetGame();
    Velk::Tool::UIManager::Instance()->OpenBackGroudUI<StoreUI>(nullptr, "storeUI");
}

// The game's own start (fighters, grids, state MainUI) runs in the first frame; the player acts
// after it.
Platform::Task<> ShopAfterStart(Platform::Scene& scene) {
    co_await Platform::Tasks::NextFrame(scene);
    OpenFirstShop();
}

void Shop(Platform::Scene& scene, Platform::ScriptedInput&) { ShopAfterStart(scene).Forget(); }

/// Logical pixels of a world point.
Platform::Vec2 OnScreen(const Platform::Scene& scene, Platform::Vec3 world) {
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    return camera ? camera->WorldToScreenPoint(world) : Platform::Vec2{};
}

/// The first tool on the shelf, else the first offer.
Item* ToolOffer(const StoreManager& store) {
    Item* first = nullptr;
    for (const auto& ref : store.storeItems)
        if (Item* item = ref.Get()) {
            if (item->_ItemType == Velk::Engine::ItemType::Tool) return item;
            if (!first) first = item;
        }
    return first;
}

// A held item rides this far above the pointer.
constexpr float kLift = 2.0f;

Platform::Task<> DragAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    co_await Platform::Tasks::NextFrame(scene);
    OpenFirstShop();
    const StoreManager* store = StoreManager::Instance();
    const BattleManager* battle = BattleManager::Instance();
    Item* offer = store ? ToolOffer(*store) : nullptr;
    const Velk::Engine::Inventory* grid = battle ? battle->Player_Inventory.Get() : nullptr;
    if (!offer || !grid) {
        Platform::Log::Warning("start point drag: no offer or no player grid; nothing is dragged");
        co_return;
    }
    // Held over the free cell of the starting cloth bag, where a one-cell tool fits.
    const Platform::Vec2 from = OnScreen(scene, offer->transform().Position());
    Platform::Vec3 over = grid->Layout().GetCellCenterWorld({1, 1, 0});
    over.y -= kLift;
    const Platform::Vec2 to = OnScreen(scene, over);
    using Frame = Platform::InputFrame;
    pointer.Push(Frame{.touches = {}, .mousePosition = from, .mouseButtons = 0});
    pointer.Push(Frame{.touches = {}, .mousePosition = from, .mouseButtons = 1});
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const Platform::Vec2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        pointer.Push(Frame{.touches = {}, .mousePosition = at, .mouseButtons = 1});
    }
    // Held there for a while; the window's own input takes over afterwards.
    pointer.Hold(Frame{.touches = {}, .mousePosition = to, .mouseButtons = 1}, 240);
}

void Drag(Platform::Scene& scene, Platform::ScriptedInput& pointer) { DragAfterStart(scene, pointer).Forget(); }

// A whole first round as a player plays it: the tool offer dragged left of the buy line into
// the free cell of the cloth bag (a purchase), then the battle button.
Platform::Task<> RoundAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    co_await Platform::Tasks::NextFrame(scene);
    OpenFirstShop();
    const StoreManager* store = StoreManager::Instance();
    const BattleManager* battle = BattleManager::Instance();
    Item* offer = store ? ToolOffer(*store) : nullptr;
    const Velk::Engine::Inventory* grid = battle ? battle->Player_Inventory.Get() : nullptr;
    const Platform::GameObject* button =
        Velk::Tool::UIManager::Instance()->GetScreenObject<StoreUI>("Battle_TouchButton");
    if (!offer || !grid || !button) {
        Platform::Log::Warning("start point round: no offer, player grid or battle button; nothing is played");
        co_return;
    }
    const Platform::Vec2 from = OnScreen(scene, offer->transform().Position());
    Platform::Vec3 over = grid->Layout().GetCellCenterWorld({1, 1, 0});
    over.y -= kLift;
    const Platform::Vec2 to = OnScreen(scene, over);
    const Platform::Vec2 battleButton = OnScreen(scene, button->transform().Position());
    using Frame = Platform::InputFrame;
    pointer.Push(Frame{.touches = {}, .mousePosition = from, .mouseButtons = 0});
    pointer.Push(Frame{.touches = {}, .mousePosition = from, .mouseButtons = 1});
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const Platform::Vec2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        pointer.Push(Frame{.touches = {}, .mousePosition = at, .mouseButtons = 1});
    }
    pointer.Hold(Frame{.touches = {}, .mousePosition = to, .mouseButtons = 1}, 10);
    pointer.Hold(Frame{.touches = {}, .mousePosition = to, .mouseButtons = 0}, 20);
    pointer.Hold(Frame{.touches = {}, .mousePosition = battleButton, .mouseButtons = 0}, 10);
    pointer.Push(Frame{.touches = {}, .mousePosition = battleButton, .mouseButtons = 1});
    pointer.Push(Frame{.touches = {}, .mousePosition = battleButton, .mouseButtons = 0});
}

void Round(Platform::Scene& scene, Platform::ScriptedInput& pointer) { RoundAfterStart(scene, pointer).Forget(); }

constexpr std::array kStartPoints{
    StartPoint{"test-screen", "the interface module's test screen", &TestScreen},
    StartPoint{"shop", "a new run's first shop: three starters on the shelf", &Shop},
    StartPoint{"drag", "the first shop with a tool offer held over the backpack", &Drag},
    StartPoint{"round", "the first round played: a tool bought into the backpack, then the battle", &Round},
};

}  // namespace

std::span<const StartPoint> StartPoints() { return kStartPoints; }

const StartPoint* FindStartPoint(std::string_view name) {
    for (const StartPoint& p : kStartPoints)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace App
