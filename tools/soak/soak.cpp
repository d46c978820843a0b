// The soak: many rounds in a row in one process on the shipped main scene, headless, with a
// fixed seed and the fake cloud service, as a player plays them: the shop (purchases of what the
// gold allows, placed into the grid through the items' own press and release, a sale when
// nothing fits, refreshes), the battle at 1/60 s frames to its end, the result, the next round,
// and a new run from the main menu after each run's sixth loss. It measures the resident size
// and every pool and list that could grow after the check round and after the last one, prints
// them side by side and exits 1 when one is over its bound.
//
//   soak [--rounds N] [--check-from K] [--seed S] [--speed X] [--local-cloud] [--trace]
//   (1000 rounds, checked from 100, at speed 1)
#include "soak_figures.hpp"

#include "battle/fighter/character.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "config/load_all_tables.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/ghost_snapshots.hpp"
#include "game/input_manager.hpp"
#include "game/opponent_record_check.hpp"
#include "game/store_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/cloud/local_cloud_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/slider.hpp"
#include "screens/battle_end_ui.hpp"
#include "screens/battle_start_ui.hpp"
#include "screens/battle_ui.hpp"
#include "screens/game_end_ui.hpp"
#include "screens/login_ui.hpp"
#include "screens/main_ui.hpp"
#include "screens/store_ui.hpp"
#include "toolkit/touch_button.hpp"
#include "toolkit/ui_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Velk::Engine::Soak {
namespace {

using Platform::GameObject;
using Velk::Tool::UIManager;

constexpr float kDt = 1.f / 60;
// Longer than any battle: the overtime from its 30th second ends every fight well before.
constexpr int kBattleFrameLimit = 60 * 600;
constexpr int kScreenFrameLimit = 60 * 20;
constexpr int kRefreshesPerRound = 2;
// A run's player holds between these many items, so that its runs end: a full backpack beats
// every ghost round after round.
constexpr int kFewestItems = 6;
constexpr int kMostItems = 14;
constexpr std::uint32_t kDrawSeed = 7919u;

struct Options {
    int rounds = 1000;
    int checkFrom = 100;
    std::uint32_t seed = 20270103u;
    /// One line a round on stderr: the run's round, the result, gold and backpack.
    bool trace = false;
    /// The battle speed the player sets on the speed bar (0.5 to 3); 1 leaves it.
    float speed = 1;
    /// The game's own local store (SQLite, its worker thread) in the scratch folder instead of
    /// the fake; its answers come when the worker has run, so rounds are not frame for frame the
    /// same from one soak to the next.
    bool localCloud = false;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--trace" || arg == "--local-cloud") {
            (arg == "--trace" ? options.trace : options.localCloud) = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        char* end = nullptr;
        if (arg == "--speed") {
            options.speed = std::strtof(argv[++i], &end);
            if (!end || *end != '\0' || !(options.speed >= 0.5f && options.speed <= 3.f)) return std::nullopt;
            continue;
        }
        const long value = std::strtol(argv[++i], &end, 10);
        if (!end || *end != '\0' || value < 1) return std::nullopt;
        if (arg == "--rounds") options.rounds = int(value);
        else if (arg == "--check-from") options.checkFrom = int(value);
        else if (arg == "--seed") options.seed = std::uint32_t(value);
        else return std::nullopt;
    }
    if (options.checkFrom >= options.rounds) return std::nullopt;
    return options;
}

/// A quarter turn of a shape as the item turns its own: new (L1 - 1 - j, i) of old (i, j).
ItemGrid Turned(const ItemGrid& shape) {
    const std::size_t l0 = shape.size(), l1 = shape.empty() ? 0 : shape[0].size();
    ItemGrid turned(l1, std::vector<int>(l0, 0));
    for (std::size_t i = 0; i < l0; ++i)
        for (std::size_t j = 0; j < l1 && j < shape[i].size(); ++j) turned[l1 - 1 - j][i] = shape[i][j];
    return turned;
}

struct Placement {
    int turns = 0;
    Vector3Int origin{};
};

/// The first turn and shape origin where the grid takes the item, or none.
std::optional<Placement> FindPlacement(const Inventory& grid, const Item& item) {
    ItemGrid shape = item.Sharp_Array;
    for (int turns = 0; turns < 4; ++turns, shape = Turned(shape))
        for (int y = 0; y < grid.Y; ++y)
            for (int x = 0; x < grid.X; ++x)
                if (grid.CanAddItem(x, y, shape, item._ItemType).first) return Placement{turns, {x, y, 0}};
    return std::nullopt;
}

/// The game in one scene and everything a player's session around it needs.
class Session {
public:
    Session(std::uint32_t seed, const std::optional<std::filesystem::path>& localStore) {
        scene_.SetAudio(&audio_);
        input_ = std::make_unique<Platform::Input>(scene_, pointer_);
        render_ = std::make_unique<Platform::RenderSystem>(scene_, renderer_);
        loaded_ = Platform::Assets::LoadScene(scene_, "Assets/Scenes/Main.scene.json");
        scene_.random().Seed(seed);
        if (!loaded_) return;
        listedMembers_ = FeedbackMembers(scene_);
        if (localStore) {
            local_ = std::make_shared<Platform::Cloud::LocalCloudService>(*localStore, GhostSnapshots, seed);
            TapTapLoginManager::Instance()->UseCloud(local_);
            return;
        }
        // What a new cloud store starts with: the ghost backpacks of the first rounds.
        for (const Platform::Cloud::SeedSnapshot& ghost : GhostSnapshots())
            cloud_->Objects().push_back({ghost.Rank, ghost.data, ghost.Round, ghost.owner});
        TapTapLoginManager::Instance()->UseCloud(cloud_);
    }
    ~Session() { render_.reset(); }

    bool Loaded() const { return loaded_; }
    Platform::Scene& scene() { return scene_; }
    Platform::NullAudio& audio() { return audio_; }
    const Platform::NullRenderer& renderer() const { return renderer_; }
    Platform::Cloud::FakeCloudService& cloud() { return *cloud_; }
    /// The local store, when the soak plays on it.
    const Platform::Cloud::LocalCloudService* local() const { return local_.get(); }
    const PoolWatch& pools() const { return pools_; }
    ScreenWatch& screens() { return screens_; }
    /// Feedback members the scene file listed.
    int ListedMembers() const { return listedMembers_; }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene_.Tick(kDt);
            pools_.Sample(scene_);
            // A frame takes microseconds, the worker's disk write longer: it gets a moment.
            if (local_ && (local_->QueuedJobs() > 0 || local_->AnswersOnTheirWay() > 0))
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    /// Ticks until `done`; false when it did not come within `limit` frames.
    bool TickUntil(const std::function<bool()>& done, int limit = kScreenFrameLimit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }

    template <typename T>
    T* Screen() const {
        for (const auto& [path, screen] : UIManager::Instance()->uiDictionary())
            if (auto* s = dynamic_cast<T*>(screen.get())) return s;
        return nullptr;
    }
    template <typename T>
    bool IsOpen() const {
        return UIManager::Instance()->IsOpen<T>();
    }

    /// The button's own pointer handlers, down then up, as the event system calls them; false
    /// when the screen shows no such button.
    template <typename T>
    bool Press(std::string_view name) {
        GameObject* object = UIManager::Instance()->GetScreenObject<T>(name);
        auto* button = object ? object->GetComponent<Velk::Tool::TouchButton>() : nullptr;
        if (!button) return false;
        button->OnPointerDown({});
        Tick();
        button->OnPointerUp({});
        Tick();
        return true;
    }

    /// An item pressed, turned `turns` quarters as the right button turns it, carried so that
    /// its root marker lies on `world`, and let go there: the item's own handlers throughout.
    void Carry(Item& item, int turns, const std::function<Platform::Vec3(Item&)>& where) {
        const Platform::Camera* camera = Platform::Camera::Main(scene_);
        if (!camera) return;
        Platform::Ref<Item> held = &item;
        Platform::PointerEvent down{};
        down.phase = Platform::PointerPhase::Down;
        down.position = camera->WorldToScreenPoint(item.transform().Position());
        down.pressed = true;
        item.OnMouseDown(down);
        Tick(2);
        for (int t = 0; t < turns && held.Get(); ++t) {
            held->RotateObject(true);
            Tick(12);  // the turn's 0.15 s
        }
        if (!held.Get()) return;
        const Platform::Vec3 target = where(*held);
        held->MoveItem(target);
        Tick();
        if (!held.Get()) return;
        Platform::PointerEvent up{};
        up.phase = Platform::PointerPhase::Up;
        up.position = camera->WorldToScreenPoint(target);
        held->OnMouseUp(up);
        Tick(12);  // the snap into the cell
    }

private:
    bool loaded_ = false;
    Platform::NullAudio audio_;  // outlives the scene's sources
    Platform::NullRenderer renderer_;
    Platform::Scene scene_;
    Platform::ScriptedInput pointer_;
    std::unique_ptr<Platform::Input> input_;  // before the event system wakes
    std::unique_ptr<Platform::RenderSystem> render_;
    std::shared_ptr<Platform::Cloud::FakeCloudService> cloud_ = std::make_shared<Platform::Cloud::FakeCloudService>();
    std::shared_ptr<Platform::Cloud::LocalCloudService> local_;
    PoolWatch pools_;
    ScreenWatch screens_;
    int listedMembers_ = 0;
};

struct Tally {
    int rounds = 0, runs = 0, wins = 0, losses = 0, bought = 0, misplaced = 0, sold = 0, refreshes = 0;
    int uploads = 0;
};

/// One player's play, round after round.
class Player {
public:
    Player(Session& session, Tally& tally, std::uint32_t seed) : s_(session), tally_(tally), draws_(seed ^ kDrawSeed) {}

    /// The login button, then the main menu.
    bool SignIn() {
        if (!s_.TickUntil([&] { return s_.IsOpen<LoginUI>(); })) return Stuck("the login screen");
        if (!s_.Press<LoginUI>("Login_TouchButton")) return Stuck("the login button");
        return s_.TickUntil([&] { return s_.IsOpen<MainUI>(); }) || Stuck("the main menu after the login");
    }

    /// The main menu's game button once it has landed: a new run's first shop.
    bool NewRun() {
        auto shown = [] { return UIManager::Instance()->GetScreenObject<MainUI>("Game_TouchButton") != nullptr; };
        if (!s_.TickUntil(shown)) return Stuck("the main menu's game button");
        s_.Tick(int(MainUI::kDropSeconds * 60) + 60);  // landed, the other buttons too
        if (!s_.Press<MainUI>("Game_TouchButton")) return Stuck("the main menu's game button");
        ++tally_.runs;
        // Players differ: each run's player holds at most this many items, drawn from the soak's
        // own seeded draws. A full backpack beats every ghost, and its run would never end.
        itemLimit_ = std::size_t(draws_.RangeInclusive(kFewestItems, kMostItems));
        if (!s_.TickUntil([&] { return s_.IsOpen<StoreUI>(); })) return Stuck("the first shop of a run");
        runStartListeners = FighterListeners(Fighter());
        return true;
    }

    /// FighterListeners of the player's fighter in the latest run's first shop.
    int runStartListeners = 0;
    bool trace = false;
    float speed = 1;

    /// One round from the open shop to the screen after its result (the next shop or the menu).
    bool Round() {
        s_.Tick(40);  // the offers grow onto the shelf
        Shop();
        BattleManager* battle = BattleManager::Instance();
        if (!s_.local()) PrepareStandInServer();
        if (!s_.Press<StoreUI>("Battle_TouchButton")) return Stuck("the shop's battle button");
        if (speed != 1) {
            // The speed bar opens with the battle, at 1.
            if (!s_.TickUntil([&] { return s_.IsOpen<BattleStartUI>(); })) return Stuck("the battle's banner");
            GameObject* bar = UIManager::Instance()->GetScreenObject<BattleUI>("Slider");
            if (auto* slider = bar ? bar->GetComponent<Platform::Slider>() : nullptr) slider->SetValue(speed);
        }
        auto over = [battle] {
            return battle->currentBattleState == BattleState::Won || battle->currentBattleState == BattleState::Lost;
        };
        if (!s_.TickUntil(over, kBattleFrameLimit)) return Stuck("the end of a battle");
        ++tally_.rounds;
        const bool won = battle->currentBattleState == BattleState::Won;
        ++(won ? tally_.wins : tally_.losses);
        if (trace) {
            const Inventory* grid = Grid();
            std::fprintf(stderr, "round %d: run %d round %d %s, gold %d, %zu bags %zu tools, opponent %zu items\n",
                         tally_.rounds, tally_.runs, GameManager::Instance()->currentRound, won ? "won" : "lost",
                         Fighter()->Money, grid->BackPackItems.size(), grid->ToolItems.size(),
                         battle->Ememy_Inventory.Get()
                             ? battle->Ememy_Inventory->BackPackItems.size() + battle->Ememy_Inventory->ToolItems.size()
                             : 0);
        }
        if (s_.IsOpen<GameEndUI>()) {
            s_.Tick(60 * 4);  // the report typed out
            if (!s_.Press<GameEndUI>("Close_Button")) return Stuck("the end-of-run report's button");
            if (!s_.TickUntil([&] { return s_.IsOpen<MainUI>(); })) return Stuck("the main menu after a run");
            return NewRun();
        }
        if (!s_.TickUntil([&] { return s_.IsOpen<BattleEndUI>(); })) return Stuck("the result popup");
        s_.Tick(30);  // slid in
        if (!s_.Press<BattleEndUI>("Close_Button")) return Stuck("the result popup's button");
        return s_.TickUntil([&] { return s_.IsOpen<StoreUI>(); }) || Stuck("the next round's shop");
    }

private:
    bool Stuck(std::string_view where) {
        std::fprintf(stderr, "soak: stuck at round %d: %.*s did not come\n", tally_.rounds + 1, int(where.size()),
                     where.data());
        return false;
    }

    static Character* Fighter() { return BattleManager::Instance()->Player_Character.Get(); }
    static Inventory* Grid() { return BattleManager::Instance()->Player_Inventory.Get(); }

    /// Purchases, dearest affordable offer that fits first, up to the run's item limit; when
    /// nothing fits below the limit, one tool sold; then refreshes while the gold lasts.
    void Shop() {
        bool soldOne = false;
        int refreshes = 0;
        while (true) {
            if (BuyOne()) continue;
            // At its limit the player keeps what it has.
            if (!soldOne && Held() < itemLimit_ && NothingFits() && SellCheapestTool()) {
                soldOne = true;
                continue;
            }
            const StoreManager* store = StoreManager::Instance();
            if (refreshes >= kRefreshesPerRound || Fighter()->Money < store->RefreshCost + 1) break;
            if (!s_.Press<StoreUI>("Refresh_TouchButton")) break;
            ++refreshes;
            ++tally_.refreshes;
            s_.Tick(40);
        }
    }

    std::vector<Item*> Offers() const {
        std::vector<Item*> offers;
        for (const auto& ref : StoreManager::Instance()->storeItems)
            if (Item* item = ref.Get(); item && !item->isLeaving) offers.push_back(item);
        std::stable_sort(offers.begin(), offers.end(),
                         [](const Item* a, const Item* b) { return a->price > b->price; });
        return offers;
    }

    bool NothingFits() const {
        const Inventory* grid = Grid();
        for (Item* offer : Offers())
            if (FindPlacement(*grid, *offer)) return false;
        return true;
    }

    /// Items held now; a run's player stops buying at its own limit.
    static std::size_t Held() { return Grid()->BackPackItems.size() + Grid()->ToolItems.size(); }

    bool BuyOne() {
        Inventory* grid = Grid();
        if (Held() >= itemLimit_) return false;
        for (Item* offer : Offers()) {
            if (offer->price > Fighter()->Money) continue;
            const auto placement = FindPlacement(*grid, *offer);
            if (!placement) continue;
            Platform::Ref<Item> bought = offer;
            s_.Carry(*offer, placement->turns, [grid, placement](Item& item) {
                const Vector3Int root = item.RootPosition();
                const Vector3Int cell{placement->origin.x + root.x, placement->origin.y + root.y, 0};
                return grid->Layout().GetCellCenterWorld({cell.x, cell.y, 0});
            });
            ++tally_.bought;
            if (!bought.Get() || bought->Owner.Get() != grid) ++tally_.misplaced;
            s_.Tick(30);  // a starter's purchase refreshes the shelf
            return true;
        }
        return false;
    }

    bool SellCheapestTool() {
        Inventory* grid = Grid();
        Item* cheapest = nullptr;
        for (const auto& ref : grid->ToolItems)
            if (Item* tool = ref.Get(); tool && (!cheapest || tool->price < cheapest->price)) cheapest = tool;
        const StoreManager* store = StoreManager::Instance();
        const Platform::Transform* area = store->centerObject.Get();
        if (!cheapest || !area) return false;
        const Platform::Vec3 at = area->Position();
        Platform::Ref<Item> sold = cheapest;
        s_.Carry(*cheapest, 0, [at](Item&) { return at; });
        if (!sold.Get() || sold->Owner.Get() != grid) ++tally_.sold;
        s_.Tick(2);
        return true;
    }

    /// The fake stands in for the remote store. It holds the ghosts of the first rounds, as a
    /// new store does, and serves the first snapshot of a round; a later round than theirs meets
    /// the last ghost round's backpacks (else the player would meet its own upload, or the
    /// default opponent). Only what it serves is kept: the server's memory is not the game's.
    void PrepareStandInServer() {
        auto& objects = s_.cloud().Objects();
        tally_.uploads = s_.cloud().Calls();
        std::set<int> rounds;
        std::erase_if(objects, [&](const Platform::Cloud::RankData& o) {
            return o.Round > kLastGhostRound || !rounds.insert(o.Round).second;
        });
        const int round = GameManager::Instance()->currentRound;
        if (round <= kLastGhostRound) return;
        std::vector<Platform::Cloud::RankData> last;
        for (const auto& o : objects)
            if (o.Round == kLastGhostRound) last.push_back(o);
        // Both character types in turn.
        if (round % 2) std::reverse(last.begin(), last.end());
        for (auto& o : last) {
            o.Round = round;
            objects.push_back(std::move(o));
        }
    }

    Session& s_;
    Tally& tally_;
    Platform::Random draws_;
    std::size_t itemLimit_ = kMaxSnapshotItems;
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int Run(const Options& options) {
    // A data folder of its own: the save store and the profile never touch the player's.
    std::string dir = (std::filesystem::temp_directory_path() / "quillmoor-soak-XXXXXX").string();
    if (!mkdtemp(dir.data())) return std::fprintf(stderr, "soak: no scratch folder\n"), 1;
    setenv("QUILLMOOR_DATA_DIR", dir.c_str(), 1);
    struct RemoveAfter {
        std::string dir;
        ~RemoveAfter() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } removeAfter{dir};

    // Every line of a round is kept until the round's figures are taken, then dropped.
    Platform::Log::Capture log(true);
    Cfg::LoadAllTables();
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::filesystem::path> localStore;
    if (options.localCloud) localStore = std::filesystem::path(dir) / "cloud.db";
    Session session(options.seed, localStore);
    if (!session.Loaded()) return std::fprintf(stderr, "soak: the main scene did not load\n"), 1;
    Tally tally;
    Player player(session, tally, options.seed);
    player.trace = options.trace;
    player.speed = options.speed;
    RoundLog roundLog;
    auto endRound = [&] {
        roundLog.Take(log.Lines(), session.audio().Played().size());
        log.Clear();
        session.audio().ForgetPlayed();
        session.screens().Sample(session.scene());
    };

    if (!player.SignIn() || !player.NewRun()) return 3;
    endRound();
    std::optional<Figures> atCheck, atEnd;
    double checkSeconds = 0;
    for (int round = 1; round <= options.rounds; ++round) {
        if (!player.Round()) return 3;
        session.Tick(60);  // the next screen settled: flights, fades and sounds ended
        endRound();
        if (round == options.checkFrom || round == options.rounds) {
            const Sources from{
                session.audio(), session.renderer(), session.cloud(),          session.local(),        roundLog,
                session.pools(), session.screens(),  player.runStartListeners, session.ListedMembers()};
            Figures figures = Take(session.scene(), from);
            (round == options.checkFrom ? atCheck : atEnd) = std::move(figures);
            if (round == options.checkFrom) checkSeconds = Seconds(start);
        }
        if (round % 100 == 0)
            std::fprintf(stderr, "soak: round %d, %.1f s, %d runs\n", round, Seconds(start), tally.runs);
    }
    const double seconds = Seconds(start);

    std::printf("soak: %d rounds (%d runs, %d won, %d lost), seed %u, speed %g, in %.1f s (%.1f s to round %d)\n",
                tally.rounds, tally.runs, tally.wins, tally.losses, options.seed, double(options.speed), seconds,
                checkSeconds, options.checkFrom);
    const std::string cloud =
        options.localCloud ? "on the local store" : "fake cloud calls " + std::to_string(tally.uploads);
    std::printf("purchases %d (%d not placed), sales %d, refreshes %d, %s\n", tally.bought, tally.misplaced, tally.sold,
                tally.refreshes, cloud.c_str());
    const bool ok = PrintTable(*atCheck, *atEnd, options.checkFrom, options.rounds);
    for (const std::string& text : roundLog.warningTexts) std::printf("warning logged: %s\n", text.c_str());
    for (const std::string& text : roundLog.errorTexts) std::printf("error logged: %s\n", text.c_str());
    std::printf("%s\n", ok ? "soak: every figure within its bound" : "soak: FAILED: a figure is over its bound");
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace Velk::Engine::Soak

int main(int argc, char** argv) {
    const auto options = Velk::Engine::Soak::ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: soak [--rounds N] [--check-from K] [--seed S] [--speed X] [--local-cloud] [--trace]   (K "
                     "< N, X 0.5 to 3)\n");
        return 2;
    }
    return Velk::Engine::Soak::Run(*options);
}
