#include "app/start_points.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/fighter/character_shield.hpp"
#include "battle/fighter/health.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/ghost_snapshots.hpp"
#include "game/screens.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tasks.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/render/camera.hpp"
#include "screens/login_ui.hpp"
#include "screens/main_ui.hpp"
#include "screens/store_ui.hpp"
#include "screens/game_over_ui.hpp"
#include "screens/test_ui.hpp"
#include "screens/thank_ui.hpp"
#include "toolkit/ui_manager.hpp"

#include <array>
#include <limits>
#include <optional>

namespace App {

namespace {

using Velk::Engine::BattleManager;
using Velk::Engine::GameManager;
using Velk::Engine::Item;
using Velk::Engine::StoreManager;
using Velk::Engine::StoreUI;

/// A click of the left mouse button at the world position of `object`: the pointer over it,
/// down, up. The button acts in the input stage of the down frame.
void Click(Platform::Scene& scene, Platform::ScriptedInput& pointer, const Platform::GameObject& object) {
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    if (!camera) return;
    const Platform::Vec2 at = camera->WorldToScreenPoint(object.transform().Position());
    pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = 0});
    pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = 1});
    pointer.Push({.touches = {}, .mousePosition = at, .mouseButtons = 0});
}

/// After the game's start (its first frame, which opens the login screen): the login button,
/// then the main menu once it is open. False, with a warning, when there is no login button.
Platform::Task<bool> SignIn(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    co_await Platform::Tasks::NextFrame(scene);
    Platform::GameObject* button =
        Velk::Tool::UIManager::Instance()->GetScreenObject<Velk::Engine::LoginUI>("Login_TouchButton");
    if (!button) {
        Platform::Log::Warning("start point: no login button; the game stays where it is");
        co_return false;
    }
    Click(scene, pointer, *button);
    auto menuOpen = [] { return Velk::Tool::UIManager::Instance()->IsOpen<Velk::Engine::MainUI>(); };
    co_await Platform::Tasks::WaitUntil(menuOpen);
    co_return true;
}

/// Presses the main menu's button `name` as soon as its entry has shown it and it has landed.
Platform::Task<> PressMenuButton(Platform::Scene& scene, Platform::ScriptedInput& pointer, std::string_view name) {
    auto shown = [name] { return Velk::Tool::UIManager::Instance()->GetScreenObject<Velk::Engine::MainUI>(name); };
    auto isShown = [shown] { return shown() != nullptr; };
    co_await Platform::Tasks::WaitUntil(isShown);
    co_await Platform::Tasks::Delay(scene, Velk::Engine::MainUI::kDropSeconds * 1000);
    if (Platform::GameObject* button = shown()) Click(scene, pointer, *button);
}

/// From the game's start to a new run's first shop as a player gets there: the login, then the
/// main menu's game button. False when the shop did not open.
Platform::Task<bool> ToFirstShop(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    const bool signedIn = co_await SignIn(scene, pointer);
    if (!signedIn) co_return false;
    co_await PressMenuButton(scene, pointer, "Game_TouchButton");
    auto shopOpen = [] { return Velk::Tool::UIManager::Instance()->IsOpen<StoreUI>(); };
    co_await Platform::Tasks::WaitUntil(shopOpen);
    co_return true;
}

// The game as it starts: the login screen.
void Login(Platform::Scene&, Platform::ScriptedInput&) {}

Platform::Task<> MenuAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    co_await SignIn(scene, pointer);
}

void MainMenu(Platform::Scene& scene, Platform::ScriptedInput& pointer) { MenuAfterStart(scene, pointer).Forget(); }

// A popup of the main menu, its button pressed once the entry has shown it.
Platform::Task<> PopupAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer, std::string_view button) {
    const bool signedIn = co_await SignIn(scene, pointer);
    if (signedIn) co_await PressMenuButton(scene, pointer, button);
}

void Leaderboard(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    PopupAfterStart(scene, pointer, "Rank_TouchButton").Forget();
}

void Settings(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    PopupAfterStart(scene, pointer, "SettingButton").Forget();
}

// The picker's second entry, pressed once the menu has landed.
void Picker(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    PopupAfterStart(scene, pointer, "Talisman").Forget();
}

// Nothing in the game opens the idle screens: each opens over the main menu.
template <typename Screen>
Platform::Task<> IdleScreenAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    const bool signedIn = co_await SignIn(scene, pointer);
    if (signedIn) Velk::Tool::UIManager::Instance()->OpenUI<Screen>(nullptr);
}

template <typename Screen>
void IdleScreen(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    IdleScreenAfterStart<Screen>(scene, pointer).Forget();
}

Platform::Task<> ShopAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    co_await ToFirstShop(scene, pointer);
}

void Shop(Platform::Scene& scene, Platform::ScriptedInput& pointer) { ShopAfterStart(scene, pointer).Forget(); }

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

/// Where the pointer holds an item so that it lies over the starting cloth bag's free cell, where
/// a one-cell tool fits.
Platform::Vec2 OverFreeCell(const Platform::Scene& scene, const Velk::Engine::Inventory& grid) {
    Platform::Vec3 over = grid.Layout().GetCellCenterWorld({1, 1, 0});
    over.y -= kLift;
    return OnScreen(scene, over);
}

/// The left button pressed at `from` and moved to `to` in `steps` frames, still held there.
void PushDrag(Platform::ScriptedInput& pointer, Platform::Vec2 from, Platform::Vec2 to, int steps) {
    using Frame = Platform::InputFrame;
    pointer.Push(Frame{.touches = {}, .mousePosition = from, .mouseButtons = 0});
    pointer.Push(Frame{.touches = {}, .mousePosition = from, .mouseButtons = 1});
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const Platform::Vec2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        pointer.Push(Frame{.touches = {}, .mousePosition = at, .mouseButtons = 1});
    }
}

Platform::Task<> DragAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    const bool inShop = co_await ToFirstShop(scene, pointer);
    if (!inShop) co_return;
    const StoreManager* store = StoreManager::Instance();
    const BattleManager* battle = BattleManager::Instance();
    Item* offer = store ? ToolOffer(*store) : nullptr;
    const Velk::Engine::Inventory* grid = battle ? battle->Player_Inventory.Get() : nullptr;
    if (!offer || !grid) {
        Platform::Log::Warning("start point drag: no offer or no player grid; nothing is dragged");
        co_return;
    }
    const Platform::Vec2 from = OnScreen(scene, offer->transform().Position());
    const Platform::Vec2 to = OverFreeCell(scene, *grid);
    using Frame = Platform::InputFrame;
    PushDrag(pointer, from, to, 12);
    // Held there for a while; the window's own input takes over afterwards.
    pointer.Hold(Frame{.touches = {}, .mousePosition = to, .mouseButtons = 1}, 240);
}

void Drag(Platform::Scene& scene, Platform::ScriptedInput& pointer) { DragAfterStart(scene, pointer).Forget(); }

// A whole first round as a player plays it: the tool offer dragged left of the buy line into
// the free cell of the cloth bag (a purchase), then the battle button.
Platform::Task<> RoundAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    const bool inShop = co_await ToFirstShop(scene, pointer);
    if (!inShop) co_return;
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
    const Platform::Vec2 to = OverFreeCell(scene, *grid);
    const Platform::Vec2 battleButton = OnScreen(scene, button->transform().Position());
    using Frame = Platform::InputFrame;
    PushDrag(pointer, from, to, 20);
    pointer.Hold(Frame{.touches = {}, .mousePosition = to, .mouseButtons = 1}, 10);
    pointer.Hold(Frame{.touches = {}, .mousePosition = to, .mouseButtons = 0}, 20);
    pointer.Hold(Frame{.touches = {}, .mousePosition = battleButton, .mouseButtons = 0}, 10);
    pointer.Push(Frame{.touches = {}, .mousePosition = battleButton, .mouseButtons = 1});
    pointer.Push(Frame{.touches = {}, .mousePosition = battleButton, .mouseButtons = 0});
}

void Round(Platform::Scene& scene, Platform::ScriptedInput& pointer) { RoundAfterStart(scene, pointer).Forget(); }

// ---- the battle road, from the shop's battle button

using Velk::Engine::BattleState;

constexpr const char* kBattleTemplate = "Assets/Quillmoor/Res/Prefab/Battle/Battle.prefab";

/// The fighters and managers, when the scene does not hold them yet.
bool EnsureBattle(Platform::Scene& scene) {
    if (scene.FindObjectOfType<BattleManager>()) return true;
    const Platform::GameObject* battle = Platform::Assets::LoadTemplate(kBattleTemplate);
    if (!battle || !Platform::Assets::Instantiate(*battle, scene)) {
        Platform::Log::Error("start point: {} did not load; no battle to start", kBattleTemplate);
        return false;
    }
    return true;
}

/// From the game's start through the login and the main menu to a new run's shop, `prepare` on
/// the run, then the shop's battle button; `inFight` once the fight has begun.
Platform::Task<> ThroughTheShop(Platform::Scene& scene, Platform::ScriptedInput& pointer, void (*prepare)(GameManager&),
                                void (*inFight)(BattleManager&)) {
    const bool inShop = co_await ToFirstShop(scene, pointer);
    if (!inShop) co_return;
    Platform::Ref<BattleManager> battle = scene.FindObjectOfType<BattleManager>();
    Platform::Ref<GameManager> game = scene.FindObjectOfType<GameManager>();
    if (!battle.Get() || !game.Get()) co_return;
    auto* ui = Velk::Tool::UIManager::Instance();
    if (prepare) prepare(*game);

    if (Platform::GameObject* button = ui->GetScreenObject<Velk::Engine::StoreUI>("Battle_TouchButton")) {
        co_await Platform::Tasks::NextFrame(scene);  // the shop's buttons wake first
        Click(scene, pointer, *button);
    }
    if (!inFight) co_return;
    auto fighting = [battle] { return !battle.Get() || battle->currentBattleState == BattleState::Battle; };
    co_await Platform::Tasks::WaitUntil(fighting);
    if (BattleManager* b = battle.Get()) inFight(*b);
}

/// A hit no fighter survives.
void KillingHit(const Platform::Ref<Velk::Engine::Character>& fighter) {
    if (Velk::Engine::Character* c = fighter.Get())
        if (Velk::Engine::Health* health = c->Player_Health.Get())
            health->Damage(std::numeric_limits<float>::max() / 2, Velk::Engine::DamageType::Buffer);
}

// The banner and the fight are the same road, looked at later.
void Fight(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    if (EnsureBattle(scene)) ThroughTheShop(scene, pointer, nullptr, nullptr).Forget();
}

void Result(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    if (!EnsureBattle(scene)) return;
    ThroughTheShop(scene, pointer, nullptr, [](BattleManager& b) { KillingHit(b.Enemy_Character); }).Forget();
}

void EndOfRun(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    if (!EnsureBattle(scene)) return;
    // As five lost battles leave the run.
    auto fiveLosses = [](GameManager& g) {
        g.playerLives = 0;
        g.loseCount = 5;
    };
    ThroughTheShop(scene, pointer, fiveLosses, [](BattleManager& b) { KillingHit(b.Player_Character); }).Forget();
}

// Both fighters hit through their Health, as a weapon's hit goes, every 0.2 s of the fight: the
// widgets, the floating numbers, the flashes and a block show. Display-only layers and a shield
// give the widgets' icon rows and shield something to show.
Platform::Task<> ScriptedHits(Platform::Ref<BattleManager> battle) {
    using Velk::Engine::DamageType;
    constexpr std::array kinds{DamageType::Normal, DamageType::Normal, DamageType::CriticalHit, DamageType::Normal,
                               DamageType::Missed};
    if (BattleManager* b = battle.Get()) {
        if (Velk::Engine::Character* player = b->Player_Character.Get()) {
            player->AddBuff(5, 2);
            player->AddBuff(11, 1);
        }
        if (Velk::Engine::Character* enemy = b->Enemy_Character.Get()) {
            enemy->AddBuff(10, 3);
            enemy->AddBuff(18, 1);
            if (Velk::Engine::CharacterShield* shield = enemy->_CharacterShield.Get()) shield->AddShield(100);
        }
    }
    for (std::size_t n = 0;; ++n) {
        BattleManager* b = battle.Get();
        if (!b || b->currentBattleState != BattleState::Battle) co_return;
        const DamageType kind = kinds[n % kinds.size()];
        const float amount = kind == DamageType::CriticalHit ? 4.f : kind == DamageType::Missed ? 0.f : 2.f;
        for (const Platform::Ref<Velk::Engine::Character>* side : {&b->Player_Character, &b->Enemy_Character})
            if (Velk::Engine::Character* fighter = side->Get())
                if (Velk::Engine::Health* health = fighter->Player_Health.Get()) health->Damage(amount, kind);
        co_await Platform::Tasks::Delay(b->scene(), 200);
    }
}

void Hits(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    if (!EnsureBattle(scene)) return;
    ThroughTheShop(scene, pointer, nullptr, [](BattleManager& b) { ScriptedHits(&b).Forget(); }).Forget();
}

// ---- a seeded run's later rounds: the content tool's run of character type 0 (the ghost seeds)
// as the player's own backpack

/// The run's record of `round` for character `type`, none when it has none.
std::optional<Velk::Engine::PlayerSaveData> RunRecord(int round, int type) {
    for (Velk::Engine::PlayerSaveData& record : Velk::Engine::GhostRecords())
        if (record.Rounds == round && record.CharacterType == type) return std::move(record);
    Platform::Log::Error("start point: the run has no backpack of round {}", round);
    return std::nullopt;
}

/// The player's grid and gold as that run left them after `round`; the game's random numbers
/// seeded by the round, so the next shelf is the same every time.
void TakeRunBackpack(GameManager& game, int round) {
    const BattleManager* battle = BattleManager::Instance();
    Velk::Engine::Inventory* grid = battle ? battle->Player_Inventory.Get() : nullptr;
    Velk::Engine::Character* player = battle ? battle->Player_Character.Get() : nullptr;
    const auto record = RunRecord(round, 0);
    if (!grid || !player || !record) {
        Platform::Log::Error("start point: no player grid or record; the run's backpack is not taken");
        return;
    }
    grid->ClearAndDestroyAllItems();
    for (const Velk::Engine::SaveItemData& item : record->data) grid->PlaceSavedItem(item);
    player->Money = record->Money;
    player->MoneyChange.Raise();
    game.currentRound = round;
    game.scene().random().Seed(std::uint32_t(round));
}

// Through the login and the game button to the first shop; then that shop opens again on the
// run's backpack of the round before, so the opening starts round `Round`.
template <int Round>
Platform::Task<> LaterShopAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    const bool inShop = co_await ToFirstShop(scene, pointer);
    if (!inShop) co_return;
    auto* ui = Velk::Tool::UIManager::Instance();
    ui->CloseUI<StoreUI>();
    TakeRunBackpack(*GameManager::Instance(), Round - 1);
    ui->OpenBackGroudUI<StoreUI>(nullptr, "storeUI");
}

template <int Round>
void LaterShop(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    LaterShopAfterStart<Round>(scene, pointer).Forget();
}

// Two full backpacks: the run's last one against a ghost of round 30 (the run's own or the other
// character type's, both full by then and neither the same as the last).
constexpr int kFullGhostRound = 30;

void FullBattle(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    if (!EnsureBattle(scene)) return;
    auto prepare = [](GameManager& g) {
        TakeRunBackpack(g, Velk::Engine::kLastGhostRound);
        g.currentRound = kFullGhostRound;
    };
    ThroughTheShop(scene, pointer, prepare, nullptr).Forget();
}

// The shipped spirit blade (a weapon with a skill) on a bag in the player's grid, pressed with
// the mouse and held for ten seconds: its tooltip opens through the item's own press.
constexpr int kSpiritBlade = 1301;
constexpr int kQiankunBag = 1403;
constexpr int kHeldFrames = 600;

Platform::Task<> TooltipAfterStart(Platform::Scene& scene, Platform::ScriptedInput& pointer) {
    const bool inShop = co_await ToFirstShop(scene, pointer);
    if (!inShop) co_return;
    const BattleManager* battle = BattleManager::Instance();
    Velk::Engine::Inventory* grid = battle ? battle->Player_Inventory.Get() : nullptr;
    if (!grid) {
        Platform::Log::Error("start point tooltip: no player grid");
        co_return;
    }
    // As if bought: the bag, then the blade on it.
    grid->ClearAndDestroyAllItems();
    grid->PlaceSavedItem({kQiankunBag, 0, {0, 0, 0}});
    Platform::Ref<Item> blade = grid->PlaceSavedItem({kSpiritBlade, 0, {1, 0, 0}});
    const Platform::Camera* camera = Platform::Camera::Main(scene);
    if (!blade.Get() || !camera) {
        Platform::Log::Error("start point tooltip: no spirit blade in the grid, or no camera");
        co_return;
    }
    // The root marker sits on the centre of an occupied cell, so on one of the item's colliders.
    const Platform::Transform* marker = blade->Positon_Transform.Get();
    const Platform::Vec2 at = camera->WorldToScreenPoint(marker ? marker->Position() : blade->transform().Position());
    // The first frames settle the item's colliders; then the press, held.
    pointer.Hold({.touches = {}, .mousePosition = at, .mouseButtons = 0}, 2);
    pointer.Hold({.touches = {}, .mousePosition = at, .mouseButtons = 1}, kHeldFrames);
}

void Tooltip(Platform::Scene& scene, Platform::ScriptedInput& pointer) { TooltipAfterStart(scene, pointer).Forget(); }

constexpr std::array kStartPoints{
    StartPoint{"login", "the game as it starts: the login screen", &Login},
    StartPoint{"main-menu", "the login button pressed: the main menu after its entry (150 frames)", &MainMenu},
    StartPoint{"leaderboard", "the main menu's leaderboard popup (200 frames)", &Leaderboard},
    StartPoint{"settings", "the main menu's settings popup (150 frames)", &Settings},
    StartPoint{"picker", "the main menu with the second character type picked (200 frames)", &Picker},
    StartPoint{"test-screen", "the interface module's test screen over the main menu",
               &IdleScreen<Velk::Engine::TestUI>},
    StartPoint{"game-over", "the game-over screen over the main menu; nothing in the game opens it",
               &IdleScreen<Velk::Engine::GameOverUI>},
    StartPoint{"thanks", "the thanks screen over the main menu; nothing in the game opens it",
               &IdleScreen<Velk::Engine::ThankUI>},
    StartPoint{"shop", "a new run's first shop from the main menu: three starters on the shelf", &Shop},
    StartPoint{"drag", "the first shop with a tool offer held over the backpack", &Drag},
    StartPoint{"round", "the first round played: a tool bought into the backpack, then the battle", &Round},
    StartPoint{"banner", "a battle from the shop, its banner up (105 frames)", &Fight},
    StartPoint{"battle", "the fight with its speed overlay, the banner gone (260 frames)", &Fight},
    StartPoint{"result", "a won fight and its result popup (260 frames)", &Result},
    StartPoint{"end-of-run", "the sixth loss of a run and its report (420 frames)", &EndOfRun},
    StartPoint{"tooltip", "a weapon's tooltip, held open over the player's grid", &Tooltip},
    StartPoint{"shop-5", "round 5's shop of a seeded run, its backpack from round 4", &LaterShop<5>},
    StartPoint{"shop-12", "round 12's shop of a seeded run, its backpack from round 11", &LaterShop<12>},
    StartPoint{"full-battle", "a fight of two full backpacks: the seeded run's last and a ghost (200 frames)",
               &FullBattle},
    StartPoint{"hits", "the fight with both fighters hit every 0.2 s: widgets, numbers, flashes (400 frames)", &Hits},
    StartPoint{kPlaythroughStart,
               "the whole game played by script on a fake cloud service and a fixed seed, from the login "
               "through a run to its end and the main menu again; the game exits at its end",
               nullptr},
};

}  // namespace

std::span<const StartPoint> StartPoints() { return kStartPoints; }

const StartPoint* FindStartPoint(std::string_view name) {
    for (const StartPoint& p : kStartPoints)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace App
