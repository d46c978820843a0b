// The whole game played through by script, headless: the shipped main scene, the fake cloud
// service and a fixed seed, one frame of 1/60 s at a time, driven only by pointer frames
// (app/playthrough.hpp). At every checkpoint the test takes down what a player sees, then holds
// each checkpoint to the rules against the one before it (the table kRules below).
#include "app/playthrough.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/health.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/widgets/bar_ctr.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/rank_manager.hpp"
#include "game/store_manager.hpp"
#include "game/tap_tap_login_manager.hpp"
#include "platform/core/math.hpp"
#include "platform/assets/assets.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/ui_text.hpp"
#include "screens/battle_end_ui.hpp"
#include "screens/game_end_ui.hpp"
#include "screens/rank_ui.hpp"
#include "screens/store_ui.hpp"
#include "support/save_store_root.hpp"
#include "support/temp_path.hpp"
#include "toolkit/super_save_data.hpp"
#include "toolkit/ui_manager.hpp"

#include <SDL_image.h>
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;
using Screens = std::set<std::string>;

struct OwnedItem {
    int id = 0;
    int price = 0;
    int x = 0, y = 0;
    int turns = 0;
};

/// What a player sees at a checkpoint.
struct Seen {
    App::Checkpoint at;
    Screens open;
    BattleState state = BattleState::MainUI;
    int type = 0;
    int gold = 0, round = 0, lives = 0, wins = 0, losses = 0, score = 0;
    float speed = 1;
    /// The shop's status line: gold, round, realm, and the run's wins and losses.
    std::string money, roundText, realm, record;
    /// The result popup: its title, lives and wins lines.
    std::string title, livesLine, winsLine;
    /// The end-of-run report as typed so far, and the leaderboard's lines.
    std::string report, leaderboard;
    /// The last score sent to the leaderboard, -1 before any.
    double sent = -1;
    /// The player's battle widget: shown, its name and health texts; and the fighter's own.
    bool widgetShown = false;
    std::string widgetName, widgetHealth, name;
    float health = 0, maxHealth = 0;
    std::vector<OwnedItem> backpack;
    std::vector<const Item*> offers;
};

std::string TextOf(Platform::GameObject* object) {
    const Platform::UIText* text = object ? object->GetComponent<Platform::UIText>() : nullptr;
    return text ? text->text : std::string("(none)");
}

template <typename Screen>
std::string ScreenText(const char* part) {
    return TextOf(Velk::Tool::UIManager::Instance()->GetScreenObject<Screen>(part));
}

Seen Look(const App::Checkpoint& at, Platform::Scene& scene, const Platform::Cloud::FakeCloudService& cloud) {
    Seen s;
    s.at = at;
    for (const auto& [path, screen] : Velk::Tool::UIManager::Instance()->uiDictionary())
        if (screen->IsOpen) s.open.insert(std::filesystem::path(path).stem().string());
    const BattleManager* battle = BattleManager::Instance();
    const GameManager* game = GameManager::Instance();
    const Character* player = battle->Player_Character.Get();
    s.state = battle->currentBattleState;
    s.type = player->CharacterType;
    s.gold = player->Money;
    s.round = game->currentRound;
    s.lives = game->playerLives;
    s.wins = game->winCount;
    s.losses = game->loseCount;
    s.score = game->Rank;
    s.speed = scene.clock().TimeScale();
    s.money = ScreenText<StoreUI>("Money");
    s.roundText = ScreenText<StoreUI>("Round");
    s.realm = ScreenText<StoreUI>("Rank");
    s.record = ScreenText<StoreUI>("Desc");
    s.title = ScreenText<BattleEndUI>("Title");
    s.livesLine = ScreenText<BattleEndUI>("Health");
    s.winsLine = ScreenText<BattleEndUI>("Win");
    s.report = ScreenText<GameEndUI>("Desc");
    s.leaderboard = ScreenText<RankUI>("Desc");
    if (!cloud.StatisticWrites().empty())
        s.sent = cloud.StatisticWrites().back().statistics.at(TapTapLoginManager::kRankStatistic);
    for (const auto& list : {battle->Player_Inventory->BackPackItems, battle->Player_Inventory->ToolItems})
        for (const auto& ref : list)
            if (const Item* item = ref.Get())
                s.backpack.push_back(
                    {item->ItemID, item->price, item->InventoryPos.x, item->InventoryPos.y, item->RotationState_int});
    for (const auto& ref : StoreManager::Instance()->storeItems) s.offers.push_back(ref.Get());
    s.name = player->CharacterName;
    s.health = player->Player_Health->HP_float;
    s.maxHealth = player->Player_Health->MaxHP_float;
    for (const BarCtr* bar : scene.FindObjectsOfType<BarCtr>())
        if (bar->player == player) {
            s.widgetShown = bar->gameObject().activeInHierarchy();
            s.widgetName = bar->CharacterName_Text.Get() ? bar->CharacterName_Text->text : "(none)";
            const Velk::Tool::SuperProgressBar* blood = bar->Blood_SuperProgressBar.Get();
            s.widgetHealth = blood && blood->Value_Text.Get() ? blood->Value_Text->text : "(none)";
        }
    return s;
}

// ---------------------------------------------------------------- the rules

std::string Realm(int score) { return RankManager::Instance()->GetRankByScore(score); }
int RoundGold(int round) { return GameManager::Instance()->CalculateGoldForRound(round); }
int StartingGold(int type) {
    return BattleManager::Instance()->Player_Character->CharacterTypeData_List.at(type)._PlayerSaveData.Money;
}

const OwnedItem* Find(const std::vector<OwnedItem>& items, int id, const OwnedItem* unlike = nullptr) {
    for (const OwnedItem& item : items)
        if (item.id == id && (!unlike || item.x != unlike->x || item.y != unlike->y || item.turns != unlike->turns))
            return &item;
    return nullptr;
}

std::multiset<int> Ids(const std::vector<OwnedItem>& items) {
    std::multiset<int> ids;
    for (const OwnedItem& item : items) ids.insert(item.id);
    return ids;
}

void SameRun(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.round, before.round) << "round";
    EXPECT_EQ(now.lives, before.lives) << "lives";
    EXPECT_EQ(now.wins, before.wins) << "wins";
    EXPECT_EQ(now.losses, before.losses) << "losses";
    EXPECT_EQ(now.score, before.score) << "score";
}

void Unchanged(const Seen& before, const Seen& now) {
    SameRun(before, now);
    EXPECT_EQ(now.gold, before.gold) << "gold";
    EXPECT_EQ(now.type, before.type) << "character type";
}

void Nothing(const Seen&, const Seen&) {}

void LeaderboardShown(const Seen& before, const Seen& now) {
    Unchanged(before, now);
    EXPECT_EQ(now.sent, now.score) << "the score sent on opening";
    // The fake's two rivals, each with the realm of their score.
    EXPECT_NE(now.leaderboard.find("青衫客"), std::string::npos) << now.leaderboard;
    EXPECT_NE(now.leaderboard.find(Realm(1250)), std::string::npos) << now.leaderboard;
    EXPECT_NE(now.leaderboard.find("白鹤"), std::string::npos) << now.leaderboard;
    EXPECT_NE(now.leaderboard.find(Realm(240)), std::string::npos) << now.leaderboard;
}

void Picked(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.type, 1 - before.type) << "the other character type";
    EXPECT_EQ(now.gold, StartingGold(now.type)) << "the type's starting gold";
}

void FirstShop(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.type, before.type) << "the run keeps the type picked";
    EXPECT_EQ(now.round, 1);
    EXPECT_EQ(now.lives, 5);
    EXPECT_EQ(now.wins, 0);
    EXPECT_EQ(now.losses, 0);
    EXPECT_EQ(now.gold, StartingGold(now.type) + RoundGold(0)) << "starting gold and the first round's";
    EXPECT_EQ(now.offers.size(), 3u);
}

void Purchase(const Seen& before, const Seen& now) {
    SameRun(before, now);
    std::multiset<int> grown = Ids(before.backpack);
    grown.insert(now.at.item);
    EXPECT_EQ(Ids(now.backpack), grown) << "the offer is in the backpack";
    const OwnedItem* bought = Find(now.backpack, now.at.item);
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(now.gold, before.gold - bought->price) << "gold after the purchase";
    // A starter bought refreshes the shelf for nothing.
    EXPECT_EQ(now.offers.size(), 3u);
    for (const Item* offer : now.offers)
        EXPECT_EQ(std::count(before.offers.begin(), before.offers.end(), offer), 0) << "a new shelf";
}

void Placement(const Seen& before, const Seen& now) {
    Unchanged(before, now);
    EXPECT_EQ(Ids(now.backpack), Ids(before.backpack)) << "everything is still in the backpack";
    const OwnedItem* was = Find(before.backpack, now.at.item);
    ASSERT_NE(was, nullptr);
    EXPECT_NE(Find(now.backpack, now.at.item, was), nullptr) << "the bag lies elsewhere";
}

void Turn(const Seen& before, const Seen& now) {
    Unchanged(before, now);
    EXPECT_EQ(Ids(now.backpack), Ids(before.backpack)) << "the turned item is back in the backpack";
    const OwnedItem* was = Find(before.backpack, now.at.item);
    ASSERT_NE(was, nullptr);
    ASSERT_GT(now.at.turns, 0);
    bool turned = false;
    for (const OwnedItem& item : now.backpack)
        turned |= item.id == was->id && item.turns == (was->turns + now.at.turns) % 4;
    EXPECT_TRUE(turned) << now.at.turns << " quarter turns more than " << was->turns;
}

void Sale(const Seen& before, const Seen& now) {
    SameRun(before, now);
    std::multiset<int> shrunk = Ids(before.backpack);
    ASSERT_NE(shrunk.find(now.at.item), shrunk.end());
    shrunk.erase(shrunk.find(now.at.item));
    EXPECT_EQ(Ids(now.backpack), shrunk) << "the sold item left the backpack";
    const OwnedItem* sold = Find(before.backpack, now.at.item);
    EXPECT_EQ(now.gold, before.gold + sold->price / 2) << "gold after the sale: half the price";
}

void Refresh(const Seen& before, const Seen& now) {
    SameRun(before, now);
    EXPECT_EQ(now.gold, before.gold - StoreManager::Instance()->RefreshCost) << "gold after the refresh";
    EXPECT_EQ(now.offers.size(), 3u);
    for (const Item* offer : now.offers)
        EXPECT_EQ(std::count(before.offers.begin(), before.offers.end(), offer), 0) << "three new offers";
    EXPECT_EQ(Ids(now.backpack), Ids(before.backpack));
}

void Banner(const Seen& before, const Seen& now) {
    Unchanged(before, now);
    EXPECT_EQ(now.state, BattleState::Started);
}

void Fighting(const Seen& before, const Seen& now) {
    Unchanged(before, now);
    EXPECT_EQ(now.state, BattleState::Battle);
    EXPECT_FLOAT_EQ(now.speed, 3) << "the slider's right end";
    // The player's widget beside the grid: the signed-in name and the fighter's health.
    EXPECT_TRUE(now.widgetShown);
    EXPECT_EQ(now.widgetName, now.name);
    EXPECT_EQ(now.name, "Player") << "the fake's signed-in nickname";
    EXPECT_EQ(now.widgetHealth,
              fmt::format("{}/{}", Platform::TruncateToInt(now.health), Platform::TruncateToInt(now.maxHealth)));
}

void Result(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.round, before.round);
    EXPECT_FLOAT_EQ(now.speed, 1) << "back to normal speed";
    if (now.state == BattleState::Won) {
        EXPECT_EQ(now.title, "胜");
        EXPECT_EQ(now.wins, before.wins + 1);
        EXPECT_EQ(now.lives, before.lives);
        EXPECT_EQ(now.losses, before.losses);
    } else {
        EXPECT_EQ(now.state, BattleState::Lost);
        EXPECT_EQ(now.title, "败");
        EXPECT_EQ(now.wins, before.wins);
        EXPECT_EQ(now.lives, before.lives - 1);
        EXPECT_EQ(now.losses, before.losses + 1);
    }
    EXPECT_NE(now.livesLine.find(fmt::format(">{}<", now.lives)), std::string::npos) << now.livesLine;
    EXPECT_NE(now.winsLine.find(fmt::format(">{}<", now.wins)), std::string::npos) << now.winsLine;
}

void NextRound(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.round, before.round + 1) << "the round goes up";
    EXPECT_EQ(now.gold, before.gold + RoundGold(before.round)) << "the round's gold";
    EXPECT_EQ(now.lives, before.lives);
    EXPECT_EQ(now.wins, before.wins);
    EXPECT_EQ(now.losses, before.losses);
    EXPECT_EQ(now.offers.size(), 3u);
}

void EndOfRun(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.state, BattleState::Lost);
    EXPECT_EQ(now.losses, before.losses + 1);
    EXPECT_EQ(now.losses, 6) << "the sixth loss ends the run";
    EXPECT_LT(now.lives, 0);
    const int total = 10 * now.wins - 5 * now.losses;
    EXPECT_EQ(now.score, before.score + total) << "ten a win, minus five a loss";
    EXPECT_EQ(Velk::Tool::SuperSaveData::Get<int>("Rank", -999), now.score) << "stored at once";
    for (const std::string& line : {fmt::format("赢的场次：{}", now.wins), fmt::format("输的场次：{}", now.losses),
                                    fmt::format("总得分：{} 分", total), fmt::format("当前总分：{} 分", now.score),
                                    RankManager::Instance()->GetScoreToNextStage(now.score)})
        EXPECT_NE(now.report.find(line), std::string::npos) << line << " in " << now.report;
}

void MenuAgain(const Seen& before, const Seen& now) {
    EXPECT_EQ(now.state, BattleState::MainUI);
    EXPECT_EQ(now.score, before.score);
}

/// Every checkpoint with the shop open shows the run in its status line.
void StatusLine(const Seen& now) {
    EXPECT_EQ(now.money, std::to_string(now.gold)) << "gold";
    EXPECT_EQ(now.roundText, std::to_string(now.round)) << "round";
    EXPECT_EQ(now.realm, Realm(now.score)) << "realm";
    EXPECT_EQ(now.record, fmt::format("赢{}输{}", now.wins, now.losses)) << "wins and losses";
}

struct Rule {
    const char* checkpoint;
    /// The screens open there; every other one is closed.
    Screens open;
    /// Held against the checkpoint before.
    void (*check)(const Seen& before, const Seen& now);
};

// One row a checkpoint: its name, the screens open there (every other screen is closed), and the
// rule it is held to against the checkpoint before it:
//   Unchanged   gold, round, lives, wins, losses, score and character type as before
//   Picked      the other character type, with that type's starting gold
//   FirstShop   round 1, five lives, no wins or losses, starting gold + the round's gold, 3 offers
//   Purchase    the offer in the backpack, gold - its price, a new shelf (a starter refreshes it)
//   Placement   the same items, the moved bag elsewhere, gold unchanged
//   Turn        the same items, the turned one by the quarter turns the step gave it
//   Sale        the item gone from the backpack, gold + half its price
//   Refresh     gold - the refresh price, three new offers
//   Banner      the battle starting
//   Fighting    under way at the slider's top speed (3x), the player's widget showing its name
//               and health
//   Result      won: wins + 1; lost: lives - 1, losses + 1; the popup's title and lines say so
//   NextRound   round + 1, gold + that round's gold (12 below round 13), three offers
//   EndOfRun    the sixth loss; score + 10 a win - 5 a loss, stored; the report shows it all
//   LeaderboardShown  the score sent, the rivals listed with the realms of their scores
// Wherever the shop is open its status line shows gold, round, the realm of the score and the
// run's wins and losses (StatusLine). The main menu is never closed: it lies under the shop and
// the battle. The battle's overlay stays open from the first battle on, until its own button.
// clang-format off
const std::vector<Rule> kRules = {
    // checkpoint                 open screens                                   held against the one before
    {"login-screen",             {"LoginUI"},                                   Nothing},
    {"main-menu",                {"MainUI"},                                    Unchanged},
    {"leaderboard",              {"MainUI", "RankUI"},                          LeaderboardShown},
    {"leaderboard-closed",       {"MainUI"},                                    Unchanged},
    {"settings",                 {"MainUI", "SettingUI"},                       Unchanged},
    {"settings-closed",          {"MainUI"},                                    Unchanged},
    {"picker",                   {"MainUI"},                                    Picked},
    {"shop",                     {"MainUI", "StoreUI"},                         FirstShop},
    {"purchase",                 {"MainUI", "StoreUI"},                         Purchase},
    {"placement",                {"MainUI", "StoreUI"},                         Placement},
    {"turn",                     {"MainUI", "StoreUI"},                         Turn},
    {"sale",                     {"MainUI", "StoreUI"},                         Sale},
    {"refresh",                  {"MainUI", "StoreUI"},                         Refresh},
    {"banner",                   {"MainUI", "BattleUI", "BattleStartUI"},       Banner},
    {"battle",                   {"MainUI", "BattleUI"},                        Fighting},
    {"result",                   {"MainUI", "BattleUI", "BattleEndUI"},         Result},
    {"next-round",               {"MainUI", "BattleUI", "StoreUI"},             NextRound},
    {"end-of-run",               {"MainUI", "BattleUI", "GameEndUI"},           EndOfRun},
    {"main-menu-again",          {"MainUI", "BattleUI"},                        MenuAgain},
    {"leaderboard-again",        {"MainUI", "BattleUI", "RankUI"},              LeaderboardShown},
    {"leaderboard-closed-again", {"MainUI", "BattleUI"},                        Unchanged},
    {"settings-again",           {"MainUI", "BattleUI", "SettingUI"},           Unchanged},
    {"settings-closed-again",    {"MainUI", "BattleUI"},                        Unchanged},
    {"picker-again",             {"MainUI", "BattleUI"},                        Picked},
};
// clang-format on

const Rule* RuleOf(const std::string& checkpoint) {
    for (const Rule& rule : kRules)
        if (checkpoint == rule.checkpoint) return &rule;
    return nullptr;
}

/// The checkpoints in the order the playthrough must reach them, for a run of `rounds` battles.
std::vector<std::string> Expected(int rounds) {
    std::vector<std::string> names{"login-screen", "main-menu",       "leaderboard", "leaderboard-closed",
                                   "settings",     "settings-closed", "picker",      "shop",
                                   "purchase",     "placement",       "turn",        "sale",
                                   "refresh"};
    for (int round = 1; round <= rounds; ++round) {
        names.insert(names.end(), {"banner", "battle"});
        if (round < rounds) names.insert(names.end(), {"result", "next-round"});
    }
    names.insert(names.end(), {"end-of-run", "main-menu-again", "leaderboard-again", "leaderboard-closed-again",
                               "settings-again", "settings-closed-again", "picker-again"});
    return names;
}

// Five minutes of game at 60 frames a second, far more than the run takes.
constexpr int kMostFrames = 5 * 60 * 60;

TEST(Playthrough, EveryScreenShowsWhatTheRulesSayAtEachStep) {
    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;
    Platform::Assets::UnloadAll();
    std::vector<Seen> seen;
    bool finished = false, succeeded = false;
    {
        Platform::NullAudio audio;
        Platform::Scene scene;
        scene.SetAudio(&audio);
        Platform::ScriptedInput pointer;
        Platform::Input input(scene, pointer);
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        const auto cloud = App::PreparePlaythrough(scene);
        Platform::Task<bool> run = App::Playthrough(
            scene, pointer, [&](const App::Checkpoint& at) { seen.push_back(Look(at, scene, *cloud)); });
        for (int frame = 0; frame < kMostFrames && !run.IsDone(); ++frame) scene.Tick(1.f / 60);
        finished = run.IsDone();
        succeeded = finished && run.Result() && *run.Result();

        std::string errors;
        for (const auto& line : log.Lines())
            // Round 1 has no recorded opponent on the fake (the default one fights): the query says so.
            if (line.level == Level::Error && line.text.find("no RankData object for Round 1") == std::string::npos)
                errors += "\n  " + line.text;
        ASSERT_TRUE(finished) << "the playthrough did not end in " << kMostFrames << " frames" << errors;
        EXPECT_TRUE(succeeded) << "the playthrough stopped:" << errors;
        EXPECT_TRUE(errors.empty()) << "errors logged:" << errors;

        // The run ends through play: a battle a round until the sixth loss.
        int rounds = 0;
        for (const Seen& s : seen) rounds += s.at.name == "battle";
        std::vector<std::string> names;
        for (const Seen& s : seen) names.push_back(s.at.name);
        EXPECT_EQ(names, Expected(rounds));
        // Both outcomes' rules are held to: the seeded run beats the default opponent of round 1
        // and loses to the recorded backpacks after it.
        int won = 0;
        for (const Seen& s : seen) won += s.at.name == "result" && s.state == BattleState::Won;
        EXPECT_GE(won, 1) << "a won battle in the run";
        EXPECT_GT(rounds - won, 1) << "lost battles in the run";

        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Seen& now = seen[i];
            SCOPED_TRACE(now.at.FileStem());
            const Rule* rule = RuleOf(now.at.name);
            ASSERT_NE(rule, nullptr);
            EXPECT_EQ(now.open, rule->open) << "the open screens";
            if (now.open.contains("StoreUI")) StatusLine(now);
            if (i > 0) rule->check(seen[i - 1], now);
        }
    }
    Platform::Assets::UnloadAll();
}

}  // namespace
}  // namespace Velk::Engine

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::string text;
    if (FILE* f = std::fopen(file.string().c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

/// The checkpoints the game logged, in order ("NN-name..."), and whether it logged the end.
std::vector<std::string> LoggedCheckpoints(const std::string& log, bool& done) {
    std::vector<std::string> stems;
    const std::string mark = "playthrough: ";
    done = false;
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const std::size_t from = at + mark.size();
        const std::string stem = log.substr(from, log.find('\n', from) - from);
        if (stem.rfind("done", 0) == 0) done = true;
        else if (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0]))) stems.push_back(stem);
    }
    return stems;
}

}  // namespace

// The same playthrough in the real window: the game binary plays it to its end and writes a
// screenshot of every checkpoint into the build folder.
TEST(Playthrough, InTheWindowItReachesItsEndWithAScreenshotOfEveryCheckpoint) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    namespace fs = std::filesystem;
    const fs::path shots = QUILLMOOR_PLAYTHROUGH_SHOTS;
    fs::remove_all(shots);
    const fs::path data = TestSupport::UniqueTempPath("playthrough-data");
    const fs::path out = TestSupport::UniqueTempPath("playthrough-log").replace_extension(".txt");
    const std::string command = "QUILLMOOR_DATA_DIR=" + data.string() + " " + QUILLMOOR_APP +
                                " --start playthrough --shots " + shots.string() + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = ReadAll(out);
    fs::remove(out);
    fs::remove_all(data);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                               << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    bool done = false;
    const std::vector<std::string> stems = LoggedCheckpoints(log, done);
    EXPECT_TRUE(done) << "the run's end";
    ASSERT_GE(stems.size(), 30u);
    EXPECT_EQ(stems.front(), "01-login-screen");
    EXPECT_EQ(stems.back().substr(3), "picker-again");
    EXPECT_NE(std::find(stems.begin(), stems.end(), fmt::format("{:02}-end-of-run", stems.size() - 6)), stems.end());
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(shots)) files += entry.path().extension() == ".png";
    EXPECT_EQ(files, stems.size()) << "one screenshot a checkpoint, no more";

    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        const fs::path file = shots / (stem + ".png");
        SDL_Surface* image = IMG_Load(file.string().c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(image);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 1280);
        EXPECT_EQ(rgba->h, 720);
        // Not blank: a drawn screen has several colours, none covering most of the view.
        std::map<Uint32, int> colours;
        int samples = 0;
        for (int y = 18; y < rgba->h; y += 36)
            for (int x = 32; x < rgba->w; x += 64, ++samples)
                ++colours[*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch +
                                                           x * 4)];
        int most = 0;
        for (const auto& [colour, count] : colours) most = std::max(most, count);
        EXPECT_GE(colours.size(), 4u) << "distinct colours of " << samples << " samples";
        EXPECT_LT(most, samples * 3 / 4) << "samples of the commonest colour, of " << samples;
        SDL_FreeSurface(rgba);
    }
}
