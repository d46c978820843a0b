#include "app/playthrough.hpp"

#include "battle/fighter/character.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/ghost_snapshots.hpp"
#include "game/input_manager.hpp"
#include "game/store_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "screens/battle_end_ui.hpp"
#include "screens/battle_start_ui.hpp"
#include "screens/battle_ui.hpp"
#include "screens/game_end_ui.hpp"
#include "screens/login_ui.hpp"
#include "screens/main_ui.hpp"
#include "screens/rank_ui.hpp"
#include "screens/setting_ui.hpp"
#include "screens/store_ui.hpp"
#include "toolkit/ui_manager.hpp"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace App {

std::string Checkpoint::FileStem() const {
    const bool ofARound = name == "banner" || name == "battle" || name == "result" || name == "next-round";
    return ofARound ? fmt::format("{:02}-{}-r{}", number, name, round) : fmt::format("{:02}-{}", number, name);
}

std::shared_ptr<Platform::Cloud::FakeCloudService> PreparePlaythrough(Platform::Scene& scene) {
    auto cloud = std::make_shared<Platform::Cloud::FakeCloudService>();
    cloud->ServeLeaderboard({{0, "青衫客", 1250}, {1, "白鹤", 240}});
    // The opponents: from round 2 on another player's backpack of the round, which comes before
    // the player's own. Round 1 has none, and the player's own save lands only when its answer
    // comes, after the opponent query: the first battle is against the default opponent.
    cloud->ApplySavesOnAnswer(true);
    for (const Platform::Cloud::SeedSnapshot& ghost : Velk::Engine::GhostSnapshots())
        if (ghost.Round >= 2) cloud->Objects().push_back({ghost.Rank, ghost.data, ghost.Round, ghost.owner});
    if (auto* platform = Velk::Engine::TapTapLoginManager::Instance()) platform->UseCloud(cloud);
    else Platform::Log::Error("playthrough: the scene has no TapTapLoginManager; the fake cloud is not used");
    scene.random().Seed(kPlaythroughSeed);
    return cloud;
}

namespace {

using Platform::GameObject;
using Platform::Vec2;
using Platform::Vec3;
using Velk::Engine::BattleManager;
using Velk::Engine::BattleState;
using Velk::Engine::GameManager;
using Velk::Engine::Inventory;
using Velk::Engine::Item;
using Velk::Engine::ItemType;
using Velk::Engine::StoreManager;
using Velk::Tool::UIManager;
using Condition = std::function<bool()>;

constexpr int kFramesPerSecond = 60;
// A held item rides this far above the pointer.
constexpr float kLift = 2.0f;
// Frames a drag takes from the press to where it is let go.
constexpr int kDragFrames = 20;
// Frames an item is held still before it is let go, so the lift has finished.
constexpr int kSettleFrames = 10;
// Far more than any battle lasts at the speed the playthrough sets: overtime from the 30th second
// ends every fight soon after.
constexpr double kBattleSeconds = 240;
// Past this many rounds the run is not ending through play.
constexpr int kMostRounds = 40;

struct Run {
    Platform::Scene& scene;
    Platform::ScriptedInput& pointer;
    CheckpointSink sink;
    int reached = 0;
    /// The item the purchase brought, which the sale keeps.
    Platform::Ref<Item> bought;
};

UIManager* UI() { return UIManager::Instance(); }
BattleManager* Battle() { return BattleManager::Instance(); }
GameManager* Game() { return GameManager::Instance(); }
Inventory* Grid() {
    BattleManager* battle = Battle();
    return battle ? battle->Player_Inventory.Get() : nullptr;
}
BattleState State() {
    const BattleManager* battle = Battle();
    return battle ? battle->currentBattleState : BattleState::MainUI;
}

/// Waits until `done` holds, checking once a frame; false, with `what` logged, after `seconds`
/// of frames.
Platform::Task<bool> Until(Run& run, const char* what, const Condition& done, double seconds) {
    const int limit = static_cast<int>(seconds * kFramesPerSecond);
    for (int frame = 0; !done(); ++frame) {
        if (frame >= limit) {
            Platform::Log::Error("playthrough: {} did not happen within {} s", what, seconds);
            co_return false;
        }
        co_await Platform::Tasks::NextFrame(run.scene);
    }
    co_return true;
}

/// Game time passing, as a player waits for an animation to end.
Platform::Task<> Wait(Run& run, double ms) { co_await Platform::Tasks::Delay(run.scene, ms); }

/// The checkpoint, then a frame, so no two share one.
Platform::Task<> Reached(Run& run, const char* name, int item = 0, int turns = 0) {
    const GameManager* game = Game();
    const bool inRun = State() != BattleState::MainUI;
    const Checkpoint checkpoint{++run.reached, name, inRun && game ? game->currentRound : 0, item, turns};
    Platform::Log::Info("playthrough: {}", checkpoint.FileStem());
    if (run.sink) run.sink(checkpoint);
    co_await Platform::Tasks::NextFrame(run.scene);
}

Vec2 OnScreen(const Run& run, Vec3 world) {
    const Platform::Camera* camera = Platform::Camera::Main(run.scene);
    return camera ? camera->WorldToScreenPoint(world) : Vec2{};
}

void Frames(Run& run, Vec2 at, unsigned buttons, int count = 1) {
    run.pointer.Hold(Platform::InputFrame{.touches = {}, .mousePosition = at, .mouseButtons = buttons}, count);
}

/// The left button held and moved from `from` to `to` in kDragFrames frames.
void MoveHeld(Run& run, Vec2 from, Vec2 to, unsigned buttons = 1) {
    for (int i = 1; i <= kDragFrames; ++i) {
        const float t = float(i) / float(kDragFrames);
        Frames(run, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, buttons);
    }
}

/// Until every queued pointer frame has been taken.
Platform::Task<bool> Played(Run& run) {
    const Condition empty = [&run] { return run.pointer.Pending() == 0; };
    const bool ok = co_await Until(run, "the pointer frames", empty, 30);
    co_return ok;
}

/// The pointer over `at`, then the left button pressed there.
void PressDown(Run& run, Vec2 at) {
    Frames(run, at, 0);
    Frames(run, at, 1);
}

/// What the held left button carries moved from `from` to `to`, held there while it settles and
/// let go; false when those frames were not taken.
Platform::Task<bool> PutDown(Run& run, Vec2 from, Vec2 to) {
    MoveHeld(run, from, to);
    Frames(run, to, 1, kSettleFrames);
    Frames(run, to, 0);
    const bool ok = co_await Played(run);
    co_return ok;
}

/// The left button pressed and let go over `world`.
Platform::Task<bool> ClickAt(Run& run, Vec3 world) {
    const Vec2 at = OnScreen(run, world);
    PressDown(run, at);
    Frames(run, at, 0);
    const bool ok = co_await Played(run);
    co_return ok;
}

/// A click on the named part of an open screen; false, logged, when it is not shown.
template <typename Screen>
Platform::Task<bool> Press(Run& run, const char* part) {
    GameObject* object = UI() ? UI()->GetScreenObject<Screen>(part) : nullptr;
    if (!object || !object->activeInHierarchy()) {
        Platform::Log::Error("playthrough: no {} is shown to press", part);
        co_return false;
    }
    const bool ok = co_await ClickAt(run, object->transform().Position());
    co_return ok;
}

template <typename Screen>
bool Open() {
    return UI() && UI()->IsOpen<Screen>();
}

/// Where the pointer holds `item` so that its root marker lies on the centre of `cell`.
Vec2 HoldOver(const Run& run, const Item& item, const Inventory& grid, Platform::Vec3Int cell) {
    const Platform::Transform* marker = item.Positon_Transform.Get();
    const Vec3 offset = marker ? marker->Position() - item.transform().Position() : Vec3{};
    Vec3 at = grid.Layout().GetCellCenterWorld(cell) - offset;
    at.y -= kLift;
    return OnScreen(run, at);
}

/// Where the pointer presses `item`: its root marker, on the centre of an occupied cell.
Vec2 PressPoint(const Run& run, const Item& item) {
    const Platform::Transform* marker = item.Positon_Transform.Get();
    return OnScreen(run, marker ? marker->Position() : item.transform().Position());
}

/// The first cell, row by row, where the item's shape (as it is turned now) has its root marker
/// when it fits the grid; none when it fits nowhere.
std::optional<Platform::Vec3Int> FitCell(const Inventory& grid, const Item& item) {
    const Velk::Engine::Vector3Int root = item.RootPosition();
    for (int y = 0; y < grid.Y; ++y)
        for (int x = 0; x < grid.X; ++x)
            if (grid.CanAddItem(x, y, item.Sharp_Array, item._ItemType).first)
                return Platform::Vec3Int{x + root.x, y + root.y, 0};
    return std::nullopt;
}

bool InGrid(const Item* item) {
    const Inventory* grid = Grid();
    if (!item || !grid) return false;
    const auto& list = item->_ItemType == ItemType::Tool ? grid->ToolItems : grid->BackPackItems;
    return std::any_of(list.begin(), list.end(), [item](const Platform::Ref<Item>& r) { return r == item; });
}

// ---------------------------------------------------------------- the main menu

Platform::Task<bool> Login(Run& run) {
    const Condition shown = [] { return Open<Velk::Engine::LoginUI>(); };
    bool ok = co_await Until(run, "the login screen", shown, 5);
    if (!ok) co_return false;
    co_await Reached(run, "login-screen");
    ok = co_await Press<Velk::Engine::LoginUI>(run, "Login_TouchButton");
    if (!ok) co_return false;
    const Condition menu = [] { return Open<Velk::Engine::MainUI>() && !Open<Velk::Engine::LoginUI>(); };
    ok = co_await Until(run, "the main menu after the login", menu, 10);
    if (!ok) co_return false;
    co_await Wait(run, 1500);  // the entry: 1.35 s of drops
    co_await Reached(run, "main-menu");
    co_return true;
}

/// A popup of the main menu opened by its button and closed by its own.
template <typename Popup>
Platform::Task<bool> OpenAndClose(Run& run, const char* button, const char* opened, const char* closed) {
    bool ok = co_await Press<Velk::Engine::MainUI>(run, button);
    if (!ok) co_return false;
    const Condition open = [] { return Open<Popup>(); };
    ok = co_await Until(run, opened, open, 5);
    if (!ok) co_return false;
    co_await Wait(run, 500);  // the 0.3 s slide, and the leaderboard's answer
    co_await Reached(run, opened);
    ok = co_await Press<Popup>(run, "Close_Button");
    if (!ok) co_return false;
    const Condition shut = [] { return !Open<Popup>(); };
    ok = co_await Until(run, closed, shut, 5);
    if (!ok) co_return false;
    co_await Reached(run, closed);
    co_return true;
}

/// The picker's other entry than the fighter's type.
Platform::Task<bool> PickOther(Run& run, const char* name) {
    const BattleManager* battle = Battle();
    const Velk::Engine::Character* fighter = battle ? battle->Player_Character.Get() : nullptr;
    if (!fighter) co_return false;
    const int other = fighter->CharacterType == 0 ? 1 : 0;
    bool ok = co_await Press<Velk::Engine::MainUI>(run, other == 0 ? "Sword" : "Talisman");
    if (!ok) co_return false;
    const Condition picked = [other] {
        const BattleManager* b = Battle();
        return b && b->Player_Character.Get() && b->Player_Character->CharacterType == other;
    };
    ok = co_await Until(run, name, picked, 5);
    if (!ok) co_return false;
    co_await Reached(run, name);
    co_return true;
}

Platform::Task<bool> Menu(Run& run, bool again) {
    bool ok = co_await OpenAndClose<Velk::Engine::RankUI>(run, "Rank_TouchButton",
                                                          again ? "leaderboard-again" : "leaderboard",
                                                          again ? "leaderboard-closed-again" : "leaderboard-closed");
    if (!ok) co_return false;
    ok = co_await OpenAndClose<Velk::Engine::SettingUI>(run, "SettingButton", again ? "settings-again" : "settings",
                                                        again ? "settings-closed-again" : "settings-closed");
    if (!ok) co_return false;
    ok = co_await PickOther(run, again ? "picker-again" : "picker");
    co_return ok;
}

// ---------------------------------------------------------------- the first shop

bool InShop() { return Open<Velk::Engine::StoreUI>() && State() == BattleState::Store; }

Platform::Task<bool> ToShop(Run& run) {
    bool ok = co_await Press<Velk::Engine::MainUI>(run, "Game_TouchButton");
    if (!ok) co_return false;
    const Condition shop = [] { return InShop(); };
    ok = co_await Until(run, "the shop", shop, 5);
    if (!ok) co_return false;
    co_await Wait(run, 1000);  // the offers grow in, the menu slides away
    co_await Reached(run, "shop");
    co_return true;
}

/// A tool offer dragged left of the buy line onto free bag cells where it fits (a bag offer onto
/// free ground when no tool fits).
Platform::Task<bool> Purchase(Run& run) {
    const StoreManager* store = StoreManager::Instance();
    Inventory* grid = Grid();
    if (!store || !grid) co_return false;
    Item* pick = nullptr;
    std::optional<Platform::Vec3Int> cell;
    for (ItemType kind : {ItemType::Tool, ItemType::Backpack})
        for (const auto& ref : store->storeItems)
            if (Item* offer = ref.Get(); offer && !pick && offer->_ItemType == kind)
                if ((cell = FitCell(*grid, *offer))) pick = offer;
    if (!pick) {
        Platform::Log::Error("playthrough: no offer fits the backpack");
        co_return false;
    }
    run.bought = pick;
    const int id = pick->ItemID;
    const Vec2 from = PressPoint(run, *pick), to = HoldOver(run, *pick, *grid, *cell);
    PressDown(run, from);
    bool ok = co_await PutDown(run, from, to);
    if (!ok) co_return false;
    const Platform::Ref<Item> item = pick;
    const Condition placed = [item] { return InGrid(item.Get()); };
    ok = co_await Until(run, "the purchase", placed, 5);
    if (!ok) co_return false;
    co_await Wait(run, 700);  // a starter refreshes the shelf: the new offers grow in
    co_await Reached(run, "purchase", id);
    co_return true;
}

/// A bag dragged, with what lies on it, to free ground of the grid.
Platform::Task<bool> Placement(Run& run) {
    Inventory* grid = Grid();
    if (!grid) co_return false;
    Item* bag = nullptr;
    Vec2 from{};
    std::optional<Platform::Vec3Int> cell;
    for (const auto& ref : grid->BackPackItems) {
        Item* candidate = ref.Get();
        if (!candidate || bag) continue;
        // Pressed on one of its own free cells, not on a tool lying on it.
        for (int x = 0; x < grid->X && !bag; ++x)
            for (int y = 0; y < grid->Y && !bag; ++y) {
                const Velk::Engine::ItemSlotOne* slot = grid->Slot(x, y);
                if (slot && slot->BackPack_Item == candidate && slot->IsEmpty && (cell = FitCell(*grid, *candidate))) {
                    bag = candidate;
                    from = OnScreen(run, grid->Layout().GetCellCenterWorld({x, y, 0}));
                }
            }
    }
    if (!bag) {
        Platform::Log::Error("playthrough: no bag with a free cell that fits elsewhere");
        co_return false;
    }
    const int id = bag->ItemID;
    // The item follows the pointer's own point, so the landing is worked out from its marker.
    const Vec2 to = HoldOver(run, *bag, *grid, *cell);
    PressDown(run, from);
    bool ok = co_await PutDown(run, from, to);
    if (!ok) co_return false;
    const Platform::Ref<Item> moved = bag;
    const Platform::Vec3Int root{cell->x - bag->RootPosition().x, cell->y - bag->RootPosition().y, 0};
    const Condition placed = [moved, root] {
        const Item* b = moved.Get();
        return InGrid(b) && b->InventoryPos.x == root.x && b->InventoryPos.y == root.y;
    };
    ok = co_await Until(run, "the placement", placed, 5);
    if (!ok) co_return false;
    co_await Wait(run, 300);  // the snap
    co_await Reached(run, "placement", id);
    co_return true;
}

/// The backpack's longest tool picked up and turned with the right button while held, a quarter
/// at a time until it fits the backpack as it is turned, then put down there.
Platform::Task<bool> Turn(Run& run) {
    Inventory* grid = Grid();
    Item* item = nullptr;
    if (grid)
        for (const auto& ref : grid->ToolItems)
            if (Item* tool = ref.Get(); tool && (!item || tool->SharpCount > item->SharpCount)) item = tool;
    if (!item) {
        Platform::Log::Error("playthrough: no tool in the backpack to turn");
        co_return false;
    }
    const int id = item->ItemID;
    const Vec2 from = PressPoint(run, *item);
    const Vec2 up{from.x, from.y - 60};
    PressDown(run, from);
    MoveHeld(run, from, up);
    // Held, it has left the grid: its own cells count as free.
    std::optional<Platform::Vec3Int> cell;
    int turns = 0;
    while (!cell && turns < 4) {
        Frames(run, up, 1 | 2);  // the right button goes down: a quarter turn
        Frames(run, up, 1, 30);  // its picture turns
        ++turns;
        const bool played = co_await Played(run);
        if (!played) co_return false;
        cell = FitCell(*grid, *item);
    }
    if (!cell) {
        Platform::Log::Error("playthrough: the turned item fits nowhere");
        co_return false;
    }
    const Vec2 to = HoldOver(run, *item, *grid, *cell);
    bool ok = co_await PutDown(run, up, to);
    if (!ok) co_return false;
    const Platform::Ref<Item> turned = item;
    const Condition placed = [turned] { return InGrid(turned.Get()); };
    ok = co_await Until(run, "the turn", placed, 5);
    if (!ok) co_return false;
    co_await Wait(run, 300);
    co_await Reached(run, "turn", id, turns);
    co_return true;
}

/// The cheapest tool of the backpack but the bought one dragged onto the sell area.
Platform::Task<bool> Sale(Run& run) {
    const StoreManager* store = StoreManager::Instance();
    Inventory* grid = Grid();
    if (!store || !grid || !store->centerObject.Get()) co_return false;
    Item* sold = nullptr;
    // The cheapest, as a player makes room.
    for (const auto& ref : grid->ToolItems)
        if (Item* tool = ref.Get(); tool && tool != run.bought.Get() && (!sold || tool->price < sold->price))
            sold = tool;
    if (!sold) {
        Platform::Log::Error("playthrough: no tool to sell");
        co_return false;
    }
    const int id = sold->ItemID;
    const Vec2 from = PressPoint(run, *sold);
    Vec3 area = store->centerObject->Position();
    area.y -= kLift;
    const Vec2 to = OnScreen(run, area);
    PressDown(run, from);
    bool ok = co_await PutDown(run, from, to);
    if (!ok) co_return false;
    const Platform::Ref<Item> gone = sold;
    const Condition done = [gone] { return !gone.Get(); };
    ok = co_await Until(run, "the sale", done, 5);
    if (!ok) co_return false;
    co_await Reached(run, "sale", id);
    co_return true;
}

Platform::Task<bool> Refresh(Run& run) {
    const StoreManager* store = StoreManager::Instance();
    if (!store) co_return false;
    const std::vector<Platform::Ref<Item>> before = store->storeItems;
    bool ok = co_await Press<Velk::Engine::StoreUI>(run, "Refresh_TouchButton");
    if (!ok) co_return false;
    const Condition fresh = [before] {
        const StoreManager* s = StoreManager::Instance();
        if (!s || s->storeItems.empty()) return false;
        for (const auto& offer : s->storeItems)
            for (const auto& old : before)
                if (offer == old.Get()) return false;
        return true;
    };
    ok = co_await Until(run, "the refresh", fresh, 5);
    if (!ok) co_return false;
    co_await Wait(run, 700);  // the new offers grow in
    co_await Reached(run, "refresh");
    co_return true;
}

// ---------------------------------------------------------------- battles

/// The battle button, the banner, the fight (sped up on the overlay's slider as a player may),
/// and its result popup or the end of the run.
Platform::Task<bool> Fight(Run& run) {
    bool ok = co_await Press<Velk::Engine::StoreUI>(run, "Battle_TouchButton");
    if (!ok) co_return false;
    const Condition banner = [] { return Open<Velk::Engine::BattleStartUI>(); };
    ok = co_await Until(run, "the battle's banner", banner, 10);
    if (!ok) co_return false;
    co_await Wait(run, 600);
    co_await Reached(run, "banner");
    const Condition fighting = [] { return State() == BattleState::Battle; };
    ok = co_await Until(run, "the fight", fighting, 10);
    if (!ok) co_return false;

    GameObject* slider = UI()->GetScreenObject<Velk::Engine::BattleUI>("Slider");
    const Platform::RectTransform* rect = slider ? slider->GetComponent<Platform::RectTransform>() : nullptr;
    if (!rect || !slider->activeInHierarchy()) {
        Platform::Log::Error("playthrough: no speed slider is shown");
        co_return false;
    }
    // Pressed on the bar, then dragged past its right end: the fastest speed.
    const Vec3 centre = slider->transform().Position();
    const Vec2 from = OnScreen(run, centre), to = OnScreen(run, centre + Vec3{rect->LocalMax().x + 1, 0, 0});
    PressDown(run, from);
    MoveHeld(run, from, to);
    Frames(run, to, 0);
    ok = co_await Played(run);
    if (!ok) co_return false;
    co_await Reached(run, "battle");

    const Condition over = [] { return Open<Velk::Engine::BattleEndUI>() || Open<Velk::Engine::GameEndUI>(); };
    ok = co_await Until(run, "the battle's end", over, kBattleSeconds);
    co_return ok;
}

Platform::Task<bool> Rounds(Run& run) {
    for (int round = 1;; ++round) {
        if (round > kMostRounds) {
            Platform::Log::Error("playthrough: the run did not end in {} rounds", kMostRounds);
            co_return false;
        }
        bool ok = co_await Fight(run);
        if (!ok) co_return false;
        if (Open<Velk::Engine::GameEndUI>()) co_return true;
        co_await Wait(run, 500);  // the popup slides in
        co_await Reached(run, "result");
        ok = co_await Press<Velk::Engine::BattleEndUI>(run, "Close_Button");
        if (!ok) co_return false;
        const Condition shop = [] { return InShop() && !Open<Velk::Engine::BattleEndUI>(); };
        ok = co_await Until(run, "the next round's shop", shop, 5);
        if (!ok) co_return false;
        co_await Wait(run, 700);
        co_await Reached(run, "next-round");
    }
}

Platform::Task<bool> EndOfRun(Run& run) {
    // The report types itself in 3 s after the popup's slide.
    co_await Wait(run, 3500);
    co_await Reached(run, "end-of-run");
    bool ok = co_await Press<Velk::Engine::GameEndUI>(run, "Close_Button");
    if (!ok) co_return false;
    const Condition menu = [] {
        return Open<Velk::Engine::MainUI>() && !Open<Velk::Engine::GameEndUI>() && State() == BattleState::MainUI;
    };
    ok = co_await Until(run, "the main menu after the run", menu, 5);
    if (!ok) co_return false;
    co_await Wait(run, 1500);
    co_await Reached(run, "main-menu-again");
    co_return true;
}

}  // namespace

Platform::Task<bool> Playthrough(Platform::Scene& scene, Platform::ScriptedInput& pointer, CheckpointSink sink) {
    Run run{scene, pointer, std::move(sink), 0, {}};
    using Step = Platform::Task<bool> (*)(Run&);
    constexpr std::array<Step, 11> steps{
        &Login,
        [](Run& r) { return Menu(r, false); },
        &ToShop,
        &Purchase,
        &Placement,
        &Turn,
        &Sale,
        &Refresh,
        &Rounds,
        &EndOfRun,
        [](Run& r) { return Menu(r, true); },
    };
    for (Step step : steps) {
        const bool ok = co_await step(run);
        if (!ok) {
            Platform::Log::Error("playthrough: stopped after checkpoint {}", run.reached);
            co_return false;
        }
    }
    Platform::Log::Info("playthrough: done, {} checkpoints", run.reached);
    co_return true;
}

}  // namespace App
