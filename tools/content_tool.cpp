// Maintainers' tool for the game's content, run from the build folder:
//   content_tool ghosts FILE     plays seeded shop rounds 1 to 40 for both character types and
//                                writes every round's backpack as snapshot text, the ghost seeds
//   content_tool texts           every item's tooltip text, colour tags taken out, for reading
//   content_tool balance N       N seeded battles between such backpacks of the same round: win
//                                rates per item and per character type, and round-3 ghosts
//                                against the default opponent
// Everything runs through the game's own grid, items, records and battle road, headless.
#include "support/stand_in_screens.hpp"

#include "battle/fighter/character.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/items/item_factory.hpp"
#include "battle/items/show_str_item_ability.hpp"
#include "config/tables.hpp"
#include "game/ghost_snapshots.hpp"
#include "game/player_save_text.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

constexpr const char* kBattle = "Assets/Quillmoor/Res/Prefab/Battle/Battle.prefab";
constexpr int kRefreshCost = 1;
constexpr int kRefreshesPerRound = 4;
// A ghost's backpack stops growing at this many items: the shipped ghosts were made with it.
constexpr std::size_t kGhostItemLimit = 30;
const int kQualityWeights[] = {50, 30, 15, 4, 1};

struct Row {
    int id, color, price;
    bool bag;
};

std::vector<Row> ItemRows() {
    std::vector<Row> rows;
    for (const auto& row : Cfg::C::CItem::Is()) {
        const Platform::GameObject* prefab = Platform::Assets::LoadTemplate(row->MagicPath());
        const Item* item = prefab ? prefab->GetComponent<Item>() : nullptr;
        if (item) rows.push_back({row->Id(), row->Color(), row->Price(), item->_ItemType == ItemType::Backpack});
    }
    return rows;
}

struct Starts {
    std::vector<PlayerSaveData> types;  // each character type's starting record
    PlayerSaveData defaultOpponent;
};

std::optional<Starts> StartingRecords() {
    const Platform::GameObject* battle = Platform::Assets::LoadTemplate(kBattle);
    if (!battle) return std::nullopt;
    Starts starts;
    for (const CharacterTypeData& type : battle->Find("Player")->GetComponent<Character>()->CharacterTypeData_List)
        starts.types.push_back(type._PlayerSaveData);
    starts.defaultOpponent = battle->Find("Managers")->GetComponent<SaveLoadManager>()->defaultEnemy_PlayerSaveData;
    return starts;
}

/// One run's shopping by a simple policy: the offer of the highest value it can afford first,
/// bags placed on free grid space, tools on free bag cells, the tool of the lowest value sold
/// when a better one finds no room; a few refreshes a round while gold lasts.
class Shopper {
public:
    Shopper(const std::vector<Row>& rows, const PlayerSaveData& start, std::uint32_t seed)
        : rows_(rows), record_(start) {
        scene_.random().Seed(seed);
        grid_ = scene_.CreateObject("Grid")->AddComponent<Inventory>();
        grid_->InitializeSlots();
        saves_ = scene_.CreateObject("Saves")->AddComponent<SaveLoadManager>();
        for (const SaveItemData& item : record_.data) grid_->PlaceSavedItem(item);
    }

    /// Plays round `round` (from 1, in order) and returns the backpack as the game records it.
    PlayerSaveData Round(int round) {
        record_.Money += round - 1 < 13 ? 12 : 18;  // the round's gold, as the game pays it
        std::vector<int> offers = round == 1 ? Starters() : Rolled();
        int refreshes = 0;
        while (true) {
            bool bought = false;
            std::vector<std::size_t> order(offers.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return Value(offers[a], 0) > Value(offers[b], 0); });
            for (std::size_t i : order) {
                const Row& row = Of(offers[i]);
                if (offers[i] == 0 || row.price > record_.Money || !Buy(row)) continue;
                record_.Money -= row.price;
                offers[i] = 0;
                bought = true;
                if (row.color == 7) offers = Rolled();  // a starter's purchase refreshes the shelf
                break;
            }
            if (bought) continue;
            if (refreshes >= kRefreshesPerRound || record_.Money < kRefreshCost + 3) break;
            record_.Money -= kRefreshCost;
            ++refreshes;
            offers = Rolled();
        }
        record_.Rounds = round;
        record_.data = saves_->SaveInventory(*grid_);
        scene_.Tick(0.f);  // lets destroyed items go
        return record_;
    }

private:
    const Row& Of(int id) const {
        static const Row none{0, 0, 1 << 30, false};
        for (const Row& row : rows_)
            if (row.id == id) return row;
        return none;
    }

    // The value rule: the price, shared among the copies already held (`held` of them being the
    // item itself), and doubled for a weapon while fewer than three are held, so a backpack
    // keeps both its weapons and its variety.
    double Value(int id, int held) const {
        const Row& row = Of(id);
        int copies = -held, weapons = 0;
        for (const auto& ref : grid_->ToolItems)
            if (const Item* tool = ref.Get()) {
                copies += tool->ItemID == id;
                weapons += tool->HasTag(ItemTag::武器);
            }
        const double weaponBonus = weapons < 3 && IsWeapon(id) ? 2.0 : 1.0;
        return row.price * weaponBonus / (1.0 + std::max(0, copies));
    }
    bool IsWeapon(int id) const {
        const auto row = Cfg::C::CItem::I(id);
        const Platform::GameObject* prefab = row ? Platform::Assets::LoadTemplate(row->MagicPath()) : nullptr;
        const Item* item = prefab ? prefab->GetComponent<Item>() : nullptr;
        return item && item->HasTag(ItemTag::武器);
    }

    int Pick(int color) {
        std::vector<int> ids;
        for (const Row& row : rows_)
            if (row.color == color) ids.push_back(row.id);
        return ids.empty() ? 1 : ids[scene_.random().RangeExclusive(0, int(ids.size()))];
    }
    std::vector<int> Rolled() {
        std::vector<int> offers;
        for (int i = 0; i < 3; ++i) {
            const int r = scene_.random().RangeInclusive(1, 100);
            int quality = 1, sum = 0;
            for (int k = 0; k < 5; ++k)
                if ((sum += kQualityWeights[k]) >= r) {
                    quality = k + 1;
                    break;
                }
            offers.push_back(Pick(quality));
        }
        return offers;
    }
    std::vector<int> Starters() {
        std::vector<int> ids;
        for (const Row& row : rows_)
            if (row.color == 7) ids.push_back(row.id);
        std::vector<int> offers;
        while (offers.size() < 3 && !ids.empty()) {
            const int k = scene_.random().RangeExclusive(0, int(ids.size()));
            offers.push_back(ids[k]);
            ids.erase(ids.begin() + k);
        }
        return offers;
    }

    // The first cell and turn where the grid takes the item; placed there.
    bool Place(int id) {
        Platform::Log::Capture quiet;
        for (int turn = 0; turn < 4; ++turn)
            for (int y = 0; y < grid_->Y; ++y)
                for (int x = 0; x < grid_->X; ++x)
                    if (grid_->PlaceSavedItem({id, turn, {x, y, 0}})) return true;
        return false;
    }

    bool Buy(const Row& row) {
        // Beyond the ghost's limit a tool only replaces one.
        const bool room = grid_->BackPackItems.size() + grid_->ToolItems.size() < kGhostItemLimit;
        if (room && Place(row.id)) return true;
        if (row.bag) return false;
        // Full: the cheapest tool makes room for a dearer one, or the purchase is skipped.
        Item* weakest = nullptr;
        for (const auto& ref : grid_->ToolItems)
            if (Item* tool = ref.Get(); tool && (!weakest || Value(tool->ItemID, 1) < Value(weakest->ItemID, 1)))
                weakest = tool;
        if (!weakest || Value(weakest->ItemID, 1) >= Value(row.id, 0)) return false;
        const SaveItemData kept{weakest->ItemID, weakest->RotationState_int, weakest->InventoryPos};
        grid_->RemoveItem(*weakest);
        if (Place(row.id)) {
            record_.Money += weakest->price / 2;
            scene_.Destroy(&weakest->gameObject());
            return true;
        }
        scene_.Destroy(&weakest->gameObject());
        grid_->PlaceSavedItem(kept);
        return false;
    }

    const std::vector<Row>& rows_;
    PlayerSaveData record_;
    Platform::Scene scene_;
    Inventory* grid_ = nullptr;
    SaveLoadManager* saves_ = nullptr;
};

/// Every round's backpack of one run per character type and seed: runs[type][seed][round - 1].
std::vector<std::vector<std::vector<PlayerSaveData>>> PlayRuns(const Starts& starts, const std::vector<Row>& rows,
                                                               int seeds, std::uint32_t firstSeed) {
    std::vector<std::vector<std::vector<PlayerSaveData>>> runs(starts.types.size());
    for (std::size_t type = 0; type < starts.types.size(); ++type)
        for (int s = 0; s < seeds; ++s) {
            Shopper shopper(rows, starts.types[type], firstSeed + std::uint32_t(s) * 7919u + std::uint32_t(type));
            std::vector<PlayerSaveData> run;
            for (int round = 1; round <= kLastGhostRound; ++round) run.push_back(shopper.Round(round));
            runs[type].push_back(std::move(run));
        }
    return runs;
}

int Ghosts(const char* file) {
    const auto starts = StartingRecords();
    if (!starts) return std::fprintf(stderr, "content_tool: %s did not load\n", kBattle), 1;
    const auto rows = ItemRows();
    const auto runs = PlayRuns(*starts, rows, 1, 20270103u);
    std::ofstream out(file);
    out << "// Made by tools/content_tool ghosts; do not edit. One snapshot text per round and\n"
           "// character type, as the game records a player's backpack.\n";
    for (int round = 1; round <= kLastGhostRound; ++round)
        for (std::size_t type = 0; type < runs.size(); ++type)
            out << "\"" << EncodePlayerSaveData(runs[type][0][round - 1]) << "\",\n";
    if (!out) return std::fprintf(stderr, "content_tool: cannot write %s\n", file), 1;
    return 0;
}

int Texts() {
    Platform::Scene scene;
    for (const auto& row : Cfg::C::CItem::Is()) {
        Item* item = MakeItem(FindItemTemplate(row->Id()), scene);
        const ShowStrItemAbility* text = item ? item->_ShowStrItemAbility.Get() : nullptr;
        if (!text) return std::fprintf(stderr, "content_tool: item %d does not load\n", row->Id()), 1;
        std::printf("%d %s\n%s\n\n", row->Id(), item->ItemName.c_str(), text->str().c_str());
    }
    return 0;
}

// ---- the balance report

enum class Outcome { Won, Lost, Draw };

/// The battle road of the tests' shared scene, reused battle after battle as the game does.
class Arena {
public:
    Arena() {
        for (const auto& row : Cfg::C::CItem::Is()) Platform::Assets::LoadTemplate(row->MagicPath());
    }
    Outcome Fight(const PlayerSaveData& player, const PlayerSaveData& opponent, std::uint32_t seed) {
        auto& s = *scene_;
        s.scene.random().Seed(seed);
        s.battle->ChangeBattleState(BattleState::Store);
        s.saves->LoadPlayerSaveData(*s.player.character, player);
        s.saves->defaultEnemy_PlayerSaveData = opponent;
        s.game->currentRound = 1000 + int(++battles_);  // no stored snapshot: the default opponent fights
        s.battle->BattleInit().Forget();
        for (int frame = 0; frame < 30 * 300; ++frame) {
            s.scene.Tick(1.f / 30);
            if (s.battle->currentBattleState == BattleState::Won) return Outcome::Won;
            if (s.battle->currentBattleState == BattleState::Lost) return Outcome::Lost;
        }
        return Outcome::Draw;
    }

private:
    std::unique_ptr<Testing::BattleScene> scene_ = std::make_unique<Testing::BattleScene>();
    long battles_ = 0;
};

struct Tally {
    double wins = 0;
    int games = 0;
    void Add(Outcome o, bool forFirst) {
        ++games;
        if (o == Outcome::Draw) wins += 0.5;
        else if ((o == Outcome::Won) == forFirst) wins += 1;
    }
    double Rate() const { return games ? 100.0 * wins / games : 0; }
};

int Balance(int battles) {
    const auto starts = StartingRecords();
    if (!starts) return std::fprintf(stderr, "content_tool: %s did not load\n", kBattle), 1;
    const auto rows = ItemRows();
    constexpr int kSeeds = 30;
    const auto runs = PlayRuns(*starts, rows, kSeeds, 1u);
    Arena arena;
    Platform::Random pick(20270103u);
    std::map<int, Tally> with, without;
    std::vector<Tally> byType(runs.size());
    Tally defaultVsGhosts;
    const int types = int(runs.size());
    const int ghostBattles = std::max(1, battles / 10);
    for (int b = 0; b < battles - ghostBattles; ++b) {
        const int round = pick.RangeInclusive(1, kLastGhostRound);
        const int ta = pick.RangeExclusive(0, types), tb = pick.RangeExclusive(0, types);
        const int sa = pick.RangeExclusive(0, kSeeds), sb = pick.RangeExclusive(0, kSeeds);
        const PlayerSaveData& a = runs[ta][sa][round - 1];
        const PlayerSaveData& b2 = runs[tb][sb][round - 1];
        const Outcome o = arena.Fight(a, b2, std::uint32_t(b) * 2654435761u + 1u);
        // Each side's items and type count for that side.
        for (const auto* side : {&a, &b2}) {
            const bool first = side == &a;
            std::set<int> held;
            for (const SaveItemData& item : side->data) held.insert(item.ItemID);
            for (const Row& row : rows) (held.contains(row.id) ? with : without)[row.id].Add(o, first);
            if (ta != tb) byType[side->CharacterType].Add(o, first);
        }
    }
    for (int b = 0; b < ghostBattles; ++b) {
        const int t = pick.RangeExclusive(0, types), s = pick.RangeExclusive(0, kSeeds);
        PlayerSaveData opponent = starts->defaultOpponent;
        defaultVsGhosts.Add(arena.Fight(runs[t][s][2], opponent, 0x9e3779b9u ^ std::uint32_t(b)), true);
    }

    std::printf("%d battles between the tool's backpacks of the same round (%d runs a type, rounds 1-%d)\n",
                battles - ghostBattles, kSeeds, kLastGhostRound);
    std::printf("%-6s %-12s %8s %8s %7s %7s\n", "id", "name", "with", "without", "moves", "games");
    double worst = 0;
    for (const Row& row : rows) {
        const Item* item = Platform::Assets::LoadTemplate(Cfg::C::CItem::I(row.id)->MagicPath())->GetComponent<Item>();
        const Tally& w = with[row.id];
        const Tally& wo = without[row.id];
        // Only where both sides of the comparison were seen often enough does the move count.
        const bool counts = w.games >= 30 && wo.games >= 30;
        const double moves = counts ? w.Rate() - wo.Rate() : 0;
        if (counts) worst = std::max(worst, std::abs(moves));
        const std::string shown = counts ? fmt::format("{:+7.1f}", moves) : "      -";
        const int pad = std::max(0, 12 - 2 * int(Platform::Text::CodePoints(item->ItemName)));
        std::printf("%-6d %s%*s %7.1f%% %7.1f%% %s %7d\n", row.id, item->ItemName.c_str(), pad, "", w.Rate(), wo.Rate(),
                    shown.c_str(), w.games);
    }
    std::printf("largest move of an item (with and without it each in 30 games or more): %.1f points\n", worst);
    for (int t = 0; t < types; ++t)
        std::printf("character type %d against the other: %.1f%% of %d games\n", t, byType[t].Rate(), byType[t].games);
    std::printf("round-3 ghosts against the default opponent: %.1f%% of %d battles won by the ghosts\n",
                defaultVsGhosts.Rate(), defaultVsGhosts.games);
    return 0;
}

}  // namespace
}  // namespace Velk::Engine

int main(int argc, char** argv) {
    Platform::Log::Capture quiet;
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "ghosts" && argc == 3) return Velk::Engine::Ghosts(argv[2]);
    if (command == "texts" && argc == 2) return Velk::Engine::Texts();
    if (command == "balance" && argc == 3) return Velk::Engine::Balance(std::max(10, std::atoi(argv[2])));
    std::fprintf(stderr, "usage: content_tool ghosts FILE | texts | balance N\n");
    return 2;
}
