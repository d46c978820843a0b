// The opponent's snapshot on the battle road: checked whole, applied with the shipped items, and
// gone again after the battle while the player's items come back fresh.
#include "support/stand_in_screens.hpp"

#include "config/tables.hpp"
#include "game/opponent_record_check.hpp"
#include "game/player_save_text.hpp"
#include "platform/serial/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;
using Testing::BattleScene;

// Shipped items (assets/Config/Resources/ItemCfg.txt).
constexpr int kWoodenSword = 1001;   // tool, 1 by 2
constexpr int kClothBag = 1002;      // bag, 2 by 2
constexpr int kHealingHerb = 1003;   // tool, 1 by 1
constexpr int kIronSword = 1101;     // tool, 1 by 3
constexpr int kLeatherPouch = 1102;  // bag, 3 by 1

/// The battle road with the shipped item table and templates.
class OpponentSnapshotTest : public ::testing::Test, public BattleScene {
protected:
    // The item table is static and outlives a test. Dropping it at both ends keeps a table loaded
    // by another test out of these, and this one out of later tests.
    OpponentSnapshotTest() { Cfg::C::CItem::UnInit(); }
    ~OpponentSnapshotTest() override { Cfg::C::CItem::UnInit(); }

    // A valid record that the tests alter. The cloth bag covers (0,0) to (1,1) and the pouch (0,2)
    // to (2,2). The wooden sword stands on (0,0) and (0,1), and the iron sword, turned once, lies
    // along the pouch.
    static PlayerSaveData Snapshot() {
        PlayerSaveData r;
        r.CharacterType = 0;
        r.PlayerName = "流星追梦者";
        r.Rounds = 1;
        r.Money = 7;
        r.HP = 140;
        r.Mp = 12;
        r.data = {{kClothBag, 0, {0, 0, 0}},
                  {kLeatherPouch, 0, {0, 2, 0}},
                  {kWoodenSword, 0, {0, 0, 0}},
                  {kIronSword, 1, {0, 2, 0}}};
        return r;
    }
    // Files the snapshot under the round current at the time of the call and under another owner,
    // so the round must be set before this is called.
    void Store(const std::string& data) { cloud->Objects().push_back({0, data, game->currentRound, {"other", ""}}); }
    static std::vector<SaveItemData> Items(SaveLoadManager& saves, const Inventory& grid) {
        return saves.SaveInventory(grid);
    }
};

TEST_F(OpponentSnapshotTest, TheBattleWaitsForAHeldBackDownloadThenFightsThatBackpack) {
    PlayerSaveData sent = Snapshot();
    // Listed tools first, turned past a full turn, with markup in the name: all of it mended.
    sent.data = {{kIronSword, 5, {0, 2, 0}},
                 {kWoodenSword, -4, {0, 0, 0}},
                 {kClothBag, 0, {0, 0, 0}},
                 {kLeatherPouch, 0, {0, 2, 0}}};
    sent.PlayerName = "<color=#FF0000>流星</color>追梦者\x01";
    Store(EncodePlayerSaveData(sent));
    // The holds are taken in the order of the requests, so the upload's must be queued before the
    // query's.
    cloud->HoldNext(1);  // the upload
    cloud->HoldNext(3);  // the query

    battle->BattleInit().Forget();
    // Two of the query's three held frames pass here, and the enemy is still as the scene made it:
    // old name, no items, inactive. The third frame, below, brings the record.
    Testing::Step(scene, 0.25f, 2);
    EXPECT_EQ(battle->currentBattleState, BattleState::Started);
    EXPECT_EQ(enemy.character->CharacterName, "Enemy");
    EXPECT_TRUE(enemy.inventory->BackPackItems.empty());
    EXPECT_FALSE(enemy.object->activeSelf());

    scene.Tick(0.25f);
    // Bags move ahead of tools and each group keeps its own order, so the iron sword still
    // precedes the wooden one. Turns wrap to 0 to 3: 5 becomes 1 and -4 becomes 0.
    const std::vector<SaveItemData> expected = {{kClothBag, 0, {0, 0, 0}},
                                                {kLeatherPouch, 0, {0, 2, 0}},
                                                {kIronSword, 1, {0, 2, 0}},
                                                {kWoodenSword, 0, {0, 0, 0}}};
    EXPECT_EQ(Items(*saves, *enemy.inventory), expected);
    // The kept record is the mended one, in step with the grid, not the list as it was sent.
    EXPECT_EQ(saves->Enemy_PlayerSaveData.data, expected);
    EXPECT_EQ(enemy.character->CharacterName, "流星追梦者");
    EXPECT_EQ(enemy.health->MaxHP_float, 140);
    EXPECT_EQ(enemy.mana->MaxMP_float, 12);
    EXPECT_EQ(enemy.character->Money, 7);
    ASSERT_GT(TickUntil(BattleState::Battle), 0);
    EXPECT_EQ(enemy.inventory->ToolItems.size(), 2u);
    EXPECT_TRUE(enemy.object->activeSelf());
}

TEST_F(OpponentSnapshotTest, HostileOrBrokenSnapshotsGiveTheDefaultOpponentAndAWarning) {
    const std::string good = WritePlayerSaveText(Snapshot());
    // Applies one change to a fresh valid record and encodes it, so the cases cannot affect each
    // other.
    auto record = [](auto change) {
        PlayerSaveData r = Snapshot();
        change(r);
        return EncodePlayerSaveData(r);
    };
    // Writes the members by hand for layouts that the record type cannot express, such as a null
    // or absent item list.
    auto compact = [](std::string_view members) {
        return Platform::Base64::Encode(R"({"$id":0,"CharacterType":0,"PlayerName":"x","Rounds":1,)" +
                                        std::string(members) + "}");
    };
    // HP holds twenty nested objects instead of a number. The braces balance, so the text is well
    // formed and the depth is what stands out.
    std::string deep = R"({"$id":0,"HP":)";
    for (int i = 0; i < 20; ++i) deep += "{\"a\":";
    deep += "1" + std::string(20, '}') + "}";
    std::string huge = good;
    // Inserted just before the closing brace, which leaves a well-formed record with one very long
    // extra member.
    huge.insert(huge.size() - 1, ",\"pad\": \"" + std::string(100 * 1024, 'x') + "\"");
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"not Base64", "这不是Base64!"},
        {"not the layout", Platform::Base64::Encode("hello, world")},
        {"a null item list", compact(R"("data":null,"Money":1,"HP":100,"Mp":5)")},
        {"no item list", compact(R"("Money":1,"HP":100,"Mp":5)")},
        {"an unknown id", record([](PlayerSaveData& r) {
             r.data.push_back({9999, 0, {3, 3, 0}});
         })},
        {"a type out of range", record([](PlayerSaveData& r) { r.CharacterType = 2; })},
        {"a negative type", record([](PlayerSaveData& r) { r.CharacterType = -1; })},
        {"NaN health", compact(R"("data":null,"Money":1,"HP":NaN,"Mp":5)")},
        {"huge health", record([](PlayerSaveData& r) { r.HP = 1e30f; })},
        {"no health", record([](PlayerSaveData& r) { r.HP = 0; })},
        {"negative mana", record([](PlayerSaveData& r) { r.Mp = -1; })},
        {"gold beyond a billion", record([](PlayerSaveData& r) { r.Money = 1'000'000'001; })},
        {"negative gold", record([](PlayerSaveData& r) { r.Money = -5; })},
        {"overlapping bags", record([](PlayerSaveData& r) {
             // This bag covers (1,1) to (2,2) and so shares (1,1) with the cloth bag at the
             // origin.
             r.data.insert(r.data.begin(), {kClothBag, 0, {1, 1, 0}});
         })},
        {"overlapping tools", record([](PlayerSaveData& r) {
             // (0,1) is the second cell of the wooden sword.
             r.data.push_back({kHealingHerb, 0, {0, 1, 0}});
         })},
        {"a tool on no bag", record([](PlayerSaveData& r) {
             // The bags reach no further than row 2, so this cell is inside the grid but has no
             // bag under it.
             r.data.push_back({kHealingHerb, 0, {4, 5, 0}});
         })},
        {"a cell outside the grid", record([](PlayerSaveData& r) {
             // The grid is five columns wide, 0 to 4, so the position itself lies outside.
             r.data.push_back({kClothBag, 0, {5, 0, 0}});
         })},
        {"a bag over the edge", record([](PlayerSaveData& r) {
             // The position is inside the grid, but a bag two cells wide would also need column 5.
             r.data.push_back({kClothBag, 0, {4, 4, 0}});
         })},
        {"61 items", record([](PlayerSaveData& r) {
             // With at most one bag and one tool to a cell, the 5 by 6 grid has room for 60 items,
             // so 61 can never fit.
             r.data.assign(61, {kHealingHerb, 0, {0, 0, 0}});
         })},
        {"100 KiB of text", Platform::Base64::Encode(huge)},
        {"deep nesting", Platform::Base64::Encode(deep)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a scene of its own, so no battle starts from what the last one left. The
        // snapshot goes into that scene's cloud directly, as Store() would put it in the
        // fixture's.
        BattleScene s;
        s.cloud->Objects().push_back({0, c.data, s.game->currentRound, {"other", ""}});
        s.battle->BattleInit().Forget();
        EXPECT_GT(s.TickUntil(BattleState::Battle), 0) << "the battle goes on";
        EXPECT_EQ(s.enemy.character->CharacterName, "守关者");
        EXPECT_EQ(s.enemy.character->CharacterType, 1);
        EXPECT_TRUE(s.enemy.inventory->BackPackItems.empty() && s.enemy.inventory->ToolItems.empty());
        // The downloaded text is kept as received even when the record in it is refused.
        EXPECT_EQ(s.saves->str, c.data);
        EXPECT_TRUE(
            s.log.Contains(Level::Warning, "the downloaded snapshot cannot be used; the default opponent fights"));
    }
}

TEST_F(OpponentSnapshotTest, AFullBackpackOfBagsWithAToolOnEveryCellIsFought) {
    // Bags over all 5 by 6 cells, a herb on each: more items than cells, as a late run holds.
    PlayerSaveData full = Snapshot();
    full.data.clear();
    // Six cloth bags at x 0 and 2 and y 0, 2 and 4 cover columns 0 to 3, which is 24 cells.
    for (int y = 0; y < 6; y += 2)
        for (int x = 0; x < 4; x += 2) full.data.push_back({kClothBag, 0, {x, y, 0}});
    // Turned once, each pouch stands three cells high, so the two fill column 4 from row 0 to 5.
    // That makes 8 bags on 30 cells and, with a herb on each cell, 38 items.
    full.data.push_back({kLeatherPouch, 1, {4, 0, 0}});
    full.data.push_back({kLeatherPouch, 1, {4, 3, 0}});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) full.data.push_back({kHealingHerb, 0, {x, y, 0}});
    Store(EncodePlayerSaveData(full));

    battle->BattleInit().Forget();
    ASSERT_GT(TickUntil(BattleState::Battle), 0);
    EXPECT_EQ(enemy.character->CharacterName, "流星追梦者") << "not the default opponent";
    EXPECT_EQ(enemy.inventory->BackPackItems.size(), 8u);
    EXPECT_EQ(enemy.inventory->ToolItems.size(), 30u);
}

TEST_F(OpponentSnapshotTest, AfterCloseThePlayersItemsAreFreshAndTheOpponentsGridIsEmpty) {
    const std::vector<SaveItemData> layout = {{kClothBag, 0, {1, 1, 0}},
                                              {kLeatherPouch, 0, {0, 4, 0}},
                                              {kIronSword, 1, {0, 4, 0}},
                                              {kWoodenSword, 3, {1, 1, 0}}};
    for (const SaveItemData& r : layout) ASSERT_NE(player.inventory->PlaceSavedItem(r), nullptr);
    // These references read as null once their item is destroyed, which is how the old instances
    // are shown to be gone after the battle.
    std::vector<Platform::Ref<Item>> before;
    for (auto* list : {&player.inventory->BackPackItems, &player.inventory->ToolItems})
        for (const auto& ref : *list) before.push_back(ref);
    // Tools are listed in the order they were placed, so the last one is the wooden sword.
    Item* sword = player.inventory->ToolItems.back().Get();
    const int price = sword->price;
    // The price is not part of a saved item, so only an item built again from its template can
    // show the old value afterwards.
    sword->price = 999;  // what the battle changed in an item
    Store(EncodePlayerSaveData(Snapshot()));

    battle->BattleInit().Forget();
    ASSERT_GT(TickUntil(BattleState::Battle), 0);
    ASSERT_EQ(enemy.inventory->BackPackItems.size(), 2u);
    player.character->Money = 55;
    // The death ends the battle within this call, so the state is checked without another frame.
    enemy.health->Damage(100000, DamageType::Normal);
    ASSERT_EQ(battle->currentBattleState, BattleState::Won);
    battle->Close();
    scene.Tick(0.25f);

    EXPECT_EQ(saves->SaveInventory(*player.inventory), layout) << "same cells, rotations and order";
    for (const auto& old : before) EXPECT_FALSE(old.Get()) << "every old instance is gone";
    EXPECT_EQ(player.inventory->ToolItems.back()->price, price) << "back at its template's value";
    EXPECT_EQ(player.character->Money, 55) << "changes to the fighter stay";
    EXPECT_TRUE(enemy.inventory->BackPackItems.empty() && enemy.inventory->ToolItems.empty());
    // An empty item list is not enough: a cell left enabled or occupied would affect the next
    // opponent placed here.
    for (const auto& column : enemy.inventory->Slots)
        for (const ItemSlotOne& slot : column) EXPECT_TRUE(!slot.IsEnabled && slot.IsEmpty);
}

TEST(CleanPlayerNameTest, MarkupAndControlCharactersGoAndLongNamesAreCut) {
    // The limit counts characters, not bytes: each star takes three bytes in UTF-8, so 40 stars
    // are 120 bytes and the 32 that are kept are 96.
    std::string stars;
    for (int i = 0; i < 40; ++i) stars += "星";
    std::string kept;
    for (int i = 0; i < 32; ++i) kept += "星";
    // Whole tags go, while a lone angle bracket loses only itself, so "a<b" gives "ab". Tags do
    // not use up the limit: 40 stars inside a colour tag still leave 32. Some literals are split
    // because a hex escape would otherwise take the following "b" as another digit.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"流星追梦者", "流星追梦者"},
        {"<color=red>红</color>名", "红名"},
        {"<sprite=3><b>x</b>", "x"},
        {"a\x01"
         "b\x7f\tc\n",
         "abc"},
        {"a\xC2\x85"
         "b",
         "ab"},  // U+0085, a control character beyond ASCII
        {"a<b", "ab"},
        {"x>y", "xy"},
        {stars, kept},
        {"<color=red>" + stars + "</color>", kept},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanPlayerName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace Velk::Engine
