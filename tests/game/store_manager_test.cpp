/*
 * Drives the shop against a real scene built from the shipped item templates, with the player's
 * money, the drag state and the random draws set by hand. ShopTest builds that scene, and its
 * helpers put an item in the hand, let go of it or swap the item table, so that a test can compare
 * offers, money, clerk lines and log counts afterwards. ShopInputTest adds scripted mouse frames
 * for what the shop checks on a tick. Templates, table folder and item rows are reached through
 * static calls, so the fixture resets them both before and after a test. Destroyed items are
 * looked at through Ref after a tick, since a raw pointer would dangle by then.
 */
#include "game/store_manager.hpp"

#include "battle/skills/skill_item_ability.hpp"
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "game/single_price_ctr.hpp"
#include "platform/assets/assets.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"
#include "support/stand_in_screens.hpp"
#include "support/item_fixture.hpp"
#include "toolkit/super_object_pooler.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Vec3;
using Platform::Log::Level;
using Testing::BattleScene;

constexpr const char* kItemDir = "Assets/Quillmoor/Res/Prefab/Item/";

// Builds one table line in the column order id, magic_path, color, price that UseTable writes as
// its header. Row(1101, "IronSword", 1) gives 1101, the full prefab path, 1 and the default price
// 1, parted by tabs.
std::string Row(int id, const std::string& prefab, int color, int price = 1) {
    return std::to_string(id) + "\t" + kItemDir + prefab + ".prefab\t" + std::to_string(color) + "\t" +
           std::to_string(price) + "\n";
}

/// The battle road's scene with a camera, the drag state and a shop wired as the main scene
/// wires it, over the shipped item templates and table. Ticked once, so the shop listens.
class ShopTest : public ::testing::Test, public BattleScene {
protected:
    ShopTest() {
        assets_.Set("QUILLMOOR_ASSET_DIR", nullptr);  // the shipped templates
        // Templates and rows left by an earlier test in the same process would otherwise answer
        // here in place of the shipped ones.
        Platform::Assets::UnloadAll();
        Cfg::H::TableTexts::SetFolder({});
        Cfg::C::CItem::UnInit();

        Platform::GameObject* camera = scene.CreateObject("Main Camera");
        camera->transform().SetPosition({0, 0, -10});
        // An orthographic size of 5 with the camera at y 0 puts the top edge of the view at y 5;
        // the anchor test builds on that.
        camera->AddComponent<Platform::Camera>()->orthographicSize = 5;

        input = managers->AddComponent<InputManager>();
        Platform::GameObject* shop = scene.CreateObject("Shop");
        buyLine = scene.CreateObject("BuyNode", shop);
        // Only the x of 3 matters to the purchase tests: an offer let go at x 2 is bought, at x 3
        // or 4 it is not.
        buyLine->transform().SetPosition({3, 0, 0});
        anchor = scene.CreateObject("StoreNode", shop);
        anchor->transform().SetPosition({0, 0, 7});
        clerk = scene.CreateObject("Clerk", shop);
        // The clerk starts hidden, so a test that finds it active knows that opening the shop
        // showed it.
        clerk->SetActive(false);
        Platform::GameObject* lineObject = scene.CreateObject("Line", clerk);
        lineObject->AddComponent<Platform::Canvas>();
        lineObject->AddComponent<Platform::RectTransform>()->sizeDelta = {4.5f, 1.5f};
        line = lineObject->AddComponent<Platform::UIText>();
        sellArea = scene.CreateObject("SellArea", shop);
        sellArea->transform().SetPosition({6, -3, 0});
        backdrop = sellArea->AddComponent<Platform::SpriteRenderer>();
        Platform::GameObject* price = Platform::Assets::LoadTemplate("Assets/Quillmoor/Res/Prefab/Store/Price.prefab");
        EXPECT_NE(price, nullptr);

        auto* tags = Velk::Tool::SuperObjectPooler::GetSuperObjectPooler(price, *shop, "", 3);
        // The shop's references are all filled in within the batch and before the first Tick, so
        // it has them when it starts to listen to the drag state.
        scene.BeginBatch();
        store = shop->AddComponent<StoreManager>();
        store->BuyNode = buyLine;
        store->storeNOde = anchor;
        store->Model = clerk;
        store->_Text = line;
        store->SinglePrice_SuperObjectPooler = tags;
        store->centerObject = &sellArea->transform();
        store->areaSize = {4, 2, 10};
        store->StrBG = backdrop;
        scene.EndBatch();

        // Enough gold for the tests that buy without setting a sum of their own; the others
        // overwrite it.
        player.character->Money = 100;
        scene.Tick(1.f / 60);
    }
    // This body runs before the members and the BattleScene base are destroyed, so the caches are
    // emptied while the scene still exists and before assets_ goes.
    ~ShopTest() override {
        Platform::Assets::UnloadAll();
        Cfg::C::CItem::UnInit();
        Cfg::H::TableTexts::SetFolder({});
    }

    /// The item table becomes `rows` (under the shipped header) for the rest of the test.
    void UseTable(const std::string& rows) {
        // Process id and test name are both part of the folder name, so tests run side by side in
        // several processes do not overwrite each other's table.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("quillmoor-shop-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete before the table is read from it.
        std::ofstream(folder_ / "ItemCfg.txt", std::ios::binary | std::ios::trunc) << "id\tmagic_path\tcolor\tprice\n"
                                                                                   << rows;
        Cfg::H::TableTexts::SetFolder(folder_);
        // Rows read earlier have to be dropped after the folder changes, or the old table would go
        // on answering.
        Cfg::C::CItem::UnInit();
    }

    // An offer whose item is gone shows as -1, so a comparison of ids fails with a readable list
    // instead of following a null reference.
    std::vector<int> OfferIds() const {
        std::vector<int> ids;
        for (const auto& ref : store->storeItems) ids.push_back(ref ? ref->ItemID : -1);
        return ids;
    }
    // An index past the last offer throws here, which fails the test at once. The pointer is
    // borrowed and ends with the item.
    Item* Offer(std::size_t i) const { return store->storeItems.at(i).Get(); }
    /// A new owned item of the shipped row `id`, loose at `at`.
    Item* Own(int id, Vec3 at) {
        Platform::GameObject* object = store->GatItem(id);
        EXPECT_NE(object, nullptr) << id;
        object->transform().SetPosition(at);
        return object->GetComponent<Item>();
    }
    // The item has to be in place before the drag state changes, because the shop reacts to that
    // change and words the clerk's line from the held item. The state follows the item's type: a
    // bag is dragged as a backpack item, anything else as a tool.
    void Hold(Item& item) {
        input->currentItem = &item;
        item.ChangeState(ItemState::Drag);
        input->SetCurrentState(item._ItemType == ItemType::Backpack ? InputState::DraggingBackpackItem
                                                                    : InputState::DraggingToolItem);
    }
    /// The player lets go of `item` where it lies, as a release does; whether it was bought.
    bool Release(Item& item) {
        // Holding comes first because a release only means something for the dragged item. The
        // answer is read from isStore, which a purchase clears and a refused one leaves set.
        Hold(item);
        item.OnMouseUp({});
        return !item.isStore;
    }
    // Counts the tags that the scene search finds; after the shop closes, or when no offer was
    // made, the tests expect this list to be empty.
    std::vector<Platform::GameObject*> ShownTags() const {
        std::vector<Platform::GameObject*> shown;
        for (SinglePriceCtr* tag : scene.FindObjectsOfType<SinglePriceCtr>()) shown.push_back(&tag->gameObject());
        return shown;
    }

    TestSupport::EnvGuard assets_;
    std::filesystem::path folder_;
    // The pointers from here on are borrowed: the scene holds the objects and components, and the
    // constructor fills the pointers in.
    InputManager* input = nullptr;
    StoreManager* store = nullptr;
    Platform::GameObject* buyLine = nullptr;
    Platform::GameObject* anchor = nullptr;
    Platform::GameObject* clerk = nullptr;
    Platform::UIText* line = nullptr;
    Platform::GameObject* sellArea = nullptr;
    Platform::SpriteRenderer* backdrop = nullptr;
};

TEST_F(ShopTest, TheAnchorSitsFromTheTopRightCornerAndTheOffersGoLeftFromIt) {
    // Screen y grows downwards, so the pixel (width, 0) is the top right corner. With half the
    // height at 5 and a 16 to 9 view, half the width is 5 * 16 / 9 = 8.8889.
    const Vec3 corner = Platform::Camera::Main(scene)->ScreenToWorldPoint({float(Platform::kLogicalWidth), 0.f});
    EXPECT_NEAR(corner.x, 8.8889f, 1e-3f);
    EXPECT_NEAR(corner.y, 5.f, 1e-4f);
    // Two to the left of the corner and three below it gives about (6.8889, 2). The z of 7 set in
    // the fixture differs from the camera's -10, so a z taken over from the corner would show.
    const Vec3 a = anchor->transform().Position();
    EXPECT_NEAR(a.x, corner.x - 2, 1e-4f);
    EXPECT_NEAR(a.y, corner.y - 3, 1e-4f);
    EXPECT_FLOAT_EQ(a.z, 7) << "the anchor keeps its own z";

    game->currentRound = 2;
    store->OpenStore();
    ASSERT_EQ(store->storeItems.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Places are 1.1 apart: x is about 6.89, 5.79 and 4.69. All three lie right of the buying
        // line at 3, so an offer let go in its own place is not bought.
        const Vec3 expected = a - Vec3{1.1f * float(i), 0, 0};
        const Item* offer = Offer(static_cast<std::size_t>(i));
        EXPECT_NEAR(offer->transform().Position().x, expected.x, 1e-4f);
        EXPECT_NEAR(offer->transform().Position().y, expected.y, 1e-4f);
        EXPECT_NEAR(offer->storePos.x, expected.x, 1e-4f);
        EXPECT_TRUE(offer->isStore);
        EXPECT_EQ(offer->_ItemState, ItemState::Store);
        EXPECT_EQ(offer->rb->bodyType, Platform::BodyType::Static);
    }
}

// The weights are summed from the left and the first sum that is at least the draw decides,
// counted from 1. For 50, 30, 15, 4, 1 the sums are 50, 80, 95, 99, 100, so 50 still gives 1 and
// 51 gives 2. Zero weights are passed over, as 0, 0, 100 gives 3 for a draw of 1. A draw beyond
// the last sum, such as 21 against 10 and 10, or an empty list falls back to 1.
TEST_F(ShopTest, TheQualityRollMapsEachDrawToTheFirstWeightThatReachesIt) {
    struct Case {
        std::vector<int> weights;
        int r;
        int quality;
    };
    const std::vector<int> standard{50, 30, 15, 4, 1};
    const Case cases[] = {
        {standard, 1, 1},   {standard, 50, 1},
        {standard, 51, 2},  {standard, 80, 2},
        {standard, 81, 3},  {standard, 95, 3},
        {standard, 96, 4},  {standard, 99, 4},
        {standard, 100, 5}, {{10, 10}, 21, 1},
        {{}, 1, 1},         {{0, 0, 100}, 1, 3},
        {{30}, 30, 1},      {{0, 0, 0, 0, 0, 0, 100}, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r " << c.r << " of " << c.weights.size() << " weights");
        store->itemQualityProbabilities = c.weights;
        scene.random().Script(c.r);
        EXPECT_EQ(store->GenerateItemQuality(), c.quality);
    }
}

// Twelve seeds are tried because a draw that allowed repeats could still give three different
// starters by luck with one of them.
TEST_F(ShopTest, RoundOneOffersThreeDifferentStartersWithTheirTags) {
    game->ResetGame();
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        scene.random().Seed(seed);
        game->StartNewRound();
        ASSERT_EQ(game->currentRound, 1);
        store->OpenStore();
        std::vector<int> ids = OfferIds();
        ASSERT_EQ(ids.size(), 3u);
        // A set drops duplicates, so a size of 3 proves that the three ids differ.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
        for (int id : ids) EXPECT_EQ(Cfg::C::CItem::I(id)->Color(), 7) << id;
        EXPECT_EQ(line->text, "童叟无欺。");
        EXPECT_EQ(store->TextSize(), 88);
        EXPECT_TRUE(clerk->activeSelf());

        // One tag per offer, from the shared pool of the tag template, showing the offer's price.
        const auto tags = ShownTags();
        // The loop below pairs tag i with offer i, which needs exactly one tag for an offer and
        // the same order in both lists.
        ASSERT_EQ(tags.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(tags[i]->Parent()->name, "[SuperObjectPooler]Price");
            const Platform::UIText* text = tags[i]->GetComponent<SinglePriceCtr>()->_Text.Get();
            EXPECT_EQ(text->text, std::to_string(Offer(i)->price));
            EXPECT_NEAR(tags[i]->transform().Position().x, Offer(i)->storePos.x, 1e-4f);
        }
        // Closing puts this seed's offers and tags away before the reset, so that the next pass
        // counts only its own.
        store->CloseStore();
        game->ResetGame();
    }
}

TEST_F(ShopTest, LaterRoundsOfferRolledItemsPickedInTableOrderAndMayRepeat) {
    game->currentRound = 2;
    // Quality-1 rows in line order: 1101, 1102, 1103, 1. Each offer draws a roll, an index, then
    // its tag's pick from the pool.
    scene.random().Script({1, 0, 1, 60, 1, 1, 100, 0, 1});
    // The script reads in threes. Roll 1 is quality 1 and index 0 takes 1101; roll 60 lies above
    // 50 and within 80, so quality 2 and index 1 take 1202; roll 100 is quality 5 and index 0
    // takes 1501.
    store->OpenStore();
    EXPECT_EQ(OfferIds(), (std::vector<int>{1101, 1202, 1501}));
    EXPECT_EQ(line->text, "童叟无欺。");

    // Rolls 1, 50 and 2 all fall within the first weight of 50, and index 0 picks the same row
    // each time. Unlike the starters, rolled offers are not kept apart.
    scene.random().Script({1, 0, 1, 50, 0, 1, 2, 0, 1});
    store->RefreshStoreItems();
    EXPECT_EQ(OfferIds(), (std::vector<int>{1101, 1101, 1101}));
    EXPECT_EQ(line->text, "来新货了。");
}

TEST_F(ShopTest, AQualityWithoutRowsOffersItemOne) {
    game->currentRound = 3;
    // The sums stay 0 up to the sixth weight, so a roll from 1 to 100 gives quality 6. The table
    // has no such row, and each of the three places logs this and falls back to item 1.
    store->itemQualityProbabilities = {0, 0, 0, 0, 0, 100};
    store->OpenStore();
    EXPECT_EQ(OfferIds(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(log.Count(Level::Info, "没有符合该品质的物品。"), 3);
    EXPECT_EQ(Offer(0)->ItemName, "碎石");
}

TEST_F(ShopTest, WithoutARowOneTheFallbackPlaceStaysEmpty) {
    UseTable(Row(1101, "IronSword", 1));
    // Weights 0 and 100 force quality 2, which this table lacks, and the fallback item 1 is
    // missing too. The place is then left out of storeItems altogether, with no null entry, and
    // gets no tag.
    store->itemQualityProbabilities = {0, 100};
    store->RefreshStoreItems();
    EXPECT_TRUE(store->storeItems.empty());
    EXPECT_EQ(log.Count(Level::Warning, "item 1: no row in the item table"), 3);
    EXPECT_TRUE(ShownTags().empty());
}

TEST_F(ShopTest, TooFewStartersLeaveTheirPlacesEmpty) {
    UseTable(Row(1001, "WoodenSword", 7) + Row(1101, "IronSword", 1) + Row(1003, "HealingHerb", 7));
    // Three places ask for colour 7 but only 1001 and 1003 have it, and a starter is used once.
    // The third place finds its candidates used up, which logs a different message from a quality
    // that has no rows at all.
    store->RefreshStoreItemsByQuality(7);
    ASSERT_EQ(OfferIds().size(), 2u);
    EXPECT_EQ(std::set<int>({OfferIds()[0], OfferIds()[1]}), (std::set<int>{1001, 1003}));
    EXPECT_NEAR(Offer(0)->storePos.x, store->StorePlace(0).x, 1e-4f);
    EXPECT_NEAR(Offer(1)->storePos.x, store->StorePlace(1).x, 1e-4f);
    EXPECT_EQ(log.Count(Level::Info, "没有可供生成的物品。"), 1);
    EXPECT_EQ(log.Count(Level::Info, "没有符合目标品质的物品。"), 1);
    EXPECT_EQ(line->text, "根据品质刷新物品。");

    // The counts below are for the second refresh only, so the messages of the first have to go.
    log.Clear();
    store->RefreshStoreItemsByQuality(6);
    EXPECT_TRUE(store->storeItems.empty());
    EXPECT_EQ(log.Count(Level::Info, "没有符合该品质的物品。"), 3);
    EXPECT_EQ(log.Count(Level::Info, "没有符合目标品质的物品。"), 3);
}

TEST_F(ShopTest, AStarterWhoseTemplateDoesNotLoadLeavesItsPlaceAndTheOthersKeepTheirs) {
    UseTable(Row(1001, "Nowhere", 7) + Row(1002, "ClothBag", 7) + Row(1003, "HealingHerb", 7));
    // The first pick takes the broken row; the others take what is left (the 1 is a tag's pick).
    scene.random().Script({0, 0, 1});
    store->RefreshStoreItemsByQuality(7);
    // The failed pick counts as used and is not tried again, so 1001 is logged once. Its place
    // stays free rather than being closed up: the first entry of storeItems stands at place 1 and
    // the second at place 2, so list index and place may differ.
    ASSERT_EQ(OfferIds(), (std::vector<int>{1002, 1003}));
    EXPECT_NEAR(Offer(0)->storePos.x, store->StorePlace(1).x, 1e-4f);
    EXPECT_NEAR(Offer(1)->storePos.x, store->StorePlace(2).x, 1e-4f);
    EXPECT_EQ(log.Count(Level::Warning, "item 1001: no item template"), 1);
}

TEST_F(ShopTest, ARowThatCannotBeReadIsSkippedAndLoggedOnce) {
    // 2001 lacks its price column, so reading any of its columns fails.
    UseTable(Row(1101, "IronSword", 1) + "2001\t" + kItemDir + "Pebble.prefab\t1\n");
    // A single weight of 100 makes the rolls quality 1, the colour written in the broken row as
    // well. It would be among the candidates if it were not skipped, and two refreshes still log
    // it once.
    store->itemQualityProbabilities = {100};
    store->RefreshStoreItems();
    store->RefreshStoreItems();
    EXPECT_EQ(OfferIds(), (std::vector<int>{1101, 1101, 1101}));
    EXPECT_EQ(log.Count(Level::Error, "item row 2001 cannot be read"), 1);
}

// Both conditions are tried at their edges: x has to be strictly less than the line's 3, while
// money equal to the price is enough.
TEST_F(ShopTest, APurchaseNeedsTheOfferLeftOfTheLineAndThePrice) {
    struct Case {
        const char* what;
        float x;
        int money;
        bool bought;
    };
    const Case cases[] = {
        {"left, rich", 2.0f, 100, true},         {"on the line", 3.0f, 100, false},
        {"right of the line", 4.0f, 100, false}, {"exactly the price", 2.0f, -1, true},
        {"one gold short", 2.0f, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Round 2 keeps starters out of it: buying one of those refills the shop, and the count
        // would be 3 after a purchase instead of 2.
        game->currentRound = 2;
        store->OpenStore();
        Item* offer = Offer(1);
        const int price = offer->price;
        // A negative entry is relative to the price, which is known only once the offer exists: -1
        // means the price itself, -2 means one gold less.
        player.character->Money = c.money >= 0 ? c.money : price + c.money + 1;
        const int before = player.character->Money;
        int moneyEvents = 0, boughtEvents = 0;
        // The listener refers to this pass's local counters and is added with the offer, which is
        // destroyed before the next pass.
        player.character->MoneyChange.Add(*offer, [&] { ++moneyEvents; });
        offer->BuySucceful.Add([&] { ++boughtEvents; });
        offer->transform().SetPosition({c.x, 0, 3});

        EXPECT_EQ(Release(*offer), c.bought);
        EXPECT_EQ(store->IsOffer(*offer), !c.bought);
        EXPECT_EQ(offer->isStore, !c.bought);
        EXPECT_EQ(player.character->Money, c.bought ? before - price : before);
        EXPECT_EQ(moneyEvents, c.bought ? 1 : 0);
        EXPECT_EQ(boughtEvents, c.bought ? 1 : 0);
        EXPECT_EQ(store->storeItems.size(), c.bought ? 2u : 3u);
        store->CloseStore();
        // A bought item has left storeItems, so closing the shop does not destroy it and the test
        // has to do so itself.
        if (c.bought) scene.Destroy(&offer->gameObject());
        scene.Tick(1.f / 60);
    }
}

TEST_F(ShopTest, BuyingAStarterRefreshesForFreeAndTheOthersLeaveUntouchable) {
    game->currentRound = 1;
    store->OpenStore();
    Item* bought = Offer(0);
    Item* other = Offer(1);
    const Vec3 otherAt = other->transform().Position();
    const int money = player.character->Money;
    bought->transform().SetPosition({0, 0, 3});
    ASSERT_TRUE(Release(*bought));

    // Only the starter's price is missing from the purse, although the purchase also replaced the
    // remaining offers.
    EXPECT_EQ(player.character->Money, money - bought->price) << "the refresh is free";
    ASSERT_EQ(store->storeItems.size(), 3u);
    for (const auto& ref : store->storeItems) {
        EXPECT_NE(ref.Get(), bought);
        EXPECT_NE(ref->ItemColor, 7) << "rolled offers";
    }

    // The leaving starter is no offer any more: it cannot be bought or pressed.
    EXPECT_TRUE(other->isLeaving);
    // Left of the line and with money to spare, a current offer would be bought here; only its
    // leaving stops it.
    other->transform().SetPosition({0, 0, 3});
    EXPECT_FALSE(Release(*other));
    for (auto* box : other->gameObject().GetComponentsInChildren<Platform::BoxCollider2D>(true))
        EXPECT_FALSE(box->enabled());
    // The flight is measured against the place it started from, so the item goes back there first.
    other->transform().SetPosition(otherAt);

    // The item is destroyed during the steps below; the Ref then turns null, where the raw pointer
    // could no longer be used.
    Platform::Ref<Item> leaving = other;
    // After four steps of 0.1 the item is still under way, after three more it is gone, so the
    // move ends between 0.4 and 0.7 seconds.
    Testing::Step(scene, 0.1f, 4);
    ASSERT_TRUE(leaving.Get());
    EXPECT_GT(leaving->transform().Position().x, otherAt.x) << "it flies off";
    Testing::Step(scene, 0.1f, 3);
    EXPECT_FALSE(leaving.Get()) << "destroyed when its move completes";
    EXPECT_TRUE(Platform::Ref<Item>(bought).Get()) << "the bought item stays";
}

// A refresh in the middle of a drag has to end the drag as well, or the input state would go on
// pointing to an item that is flying off and soon destroyed.
TEST_F(ShopTest, AnOfferHeldWhenItLeavesIsLetGo) {
    game->currentRound = 2;
    store->OpenStore();
    Item* held = Offer(2);
    Hold(*held);
    store->RefreshStoreItems();
    EXPECT_EQ(input->CurrentState(), InputState::None);
    EXPECT_FALSE(input->currentItem.Get());
    EXPECT_EQ(held->_ItemState, ItemState::Store);
    EXPECT_TRUE(held->isLeaving);
    held->transform().SetPosition({0, 0, 3});
    EXPECT_FALSE(Release(*held));
}

TEST_F(ShopTest, APaidRefreshNeedsTheCost) {
    game->currentRound = 2;
    store->OpenStore();
    store->RefreshCost = 3;

    player.character->Money = 2;
    // The offers themselves are compared, not their ids, since a refresh could happen to roll the
    // same ids again.
    const std::vector<Item*> before{Offer(0), Offer(1), Offer(2)};
    store->CostRefresh();
    EXPECT_EQ(line->text, "呵呵");
    EXPECT_EQ(store->TextSize(), 88);
    EXPECT_EQ(player.character->Money, 2);
    EXPECT_EQ((std::vector<Item*>{Offer(0), Offer(1), Offer(2)}), before);

    player.character->Money = 3;
    int moneyEvents = 0;
    player.character->MoneyChange.Add([&] { ++moneyEvents; });
    // With exactly the cost of 3 in the purse the refresh goes through and leaves 0, and the money
    // event is raised once.
    store->CostRefresh();
    EXPECT_EQ(player.character->Money, 0);
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_EQ(line->text, "来新货了。");
    ASSERT_EQ(store->storeItems.size(), 3u);
    for (Item* old : before) EXPECT_FALSE(store->IsOffer(*old));
}

// Integer division does the rounding: 5 pays 2, 9 pays 4, and 1 and 0 pay nothing though the item
// still goes. The item lies far outside the sell area, as sell does not look at the position; that
// is for the caller to check with IsWithinArea.
TEST_F(ShopTest, SellingPaysHalfThePriceRoundedDown) {
    for (int price : {5, 1, 0, 9}) {
        SCOPED_TRACE(price);
        Item* item = Own(1101, {-20, 20, 0});
        item->price = price;
        player.character->Money = 10;
        Platform::Ref<Item> ref = item;
        store->sell(*item);
        EXPECT_EQ(player.character->Money, 10 + price / 2);
        scene.Tick(1.f / 60);
        EXPECT_FALSE(ref.Get());
    }
}

TEST_F(ShopTest, SellingAPlacedItemTakesItOutOfTheGridFirst) {
    player.inventory->InitializeSlots();
    // The bag goes in first and the sword on the same cell, so the sword is held by the grid when
    // it is sold.
    Item* bag = player.inventory->PlaceSavedItem({Testing::kClothBag, 0, {1, 1, 0}});
    Item* sword = player.inventory->PlaceSavedItem({Testing::kWoodenSword, 0, {1, 1, 0}});
    ASSERT_TRUE(bag && sword);
    ASSERT_EQ(sword->Owner.Get(), player.inventory);
    store->sell(*sword);
    EXPECT_FALSE(sword->Owner.Get());
    EXPECT_TRUE(player.inventory->ToolItems.empty());
    // Checked before the tick that destroys the sword, so the grid has let go of it while it still
    // exists and no slot is left with a dead item.
    for (const auto& column : player.inventory->Slots)
        for (const ItemSlotOne& slot : column) EXPECT_NE(slot.Tool_Item.Raw(), sword);
    scene.Tick(1.f / 60);
    EXPECT_EQ(player.inventory->BackPackItems.size(), 1u);
}

TEST_F(ShopTest, SellingAHeldBagSetsItsToolsDownFirst) {
    player.inventory->InitializeSlots();
    Item* bag = player.inventory->PlaceSavedItem({Testing::kClothBag, 0, {1, 1, 0}});
    Item* herb = player.inventory->PlaceSavedItem({Testing::kHealingHerb, 0, {1, 1, 0}});
    ASSERT_TRUE(bag && herb);
    // Picked up as the press does: the tool leaves the grid and rides on the bag.
    bag->OtherItem_List = player.inventory->FindToolItemsForBackPackItem(*bag);
    ASSERT_EQ(bag->OtherItem_List.size(), 1u);
    herb->ChangeState(ItemState::Drag);
    // As a child of the bag the herb would be destroyed along with it, which is why selling has to
    // detach it first.
    herb->gameObject().SetParent(&bag->gameObject(), true);
    Hold(*bag);
    bag->transform().SetPosition({6, -3, 3});

    player.character->Money = 0;
    store->sell(*bag);
    // The herb adds nothing to the sum: half of the bag's own price is paid.
    EXPECT_EQ(player.character->Money, bag->price / 2);
    EXPECT_EQ(herb->gameObject().Parent(), nullptr);
    EXPECT_NE(herb->_ItemState, ItemState::Drag) << "set down, placed or loose";
    Platform::Ref<Item> herbRef = herb, bagRef = bag;
    scene.Tick(1.f / 60);
    EXPECT_FALSE(bagRef.Get());
    EXPECT_TRUE(herbRef.Get()) << "only the bag is sold";
}

// Half the size on either side of the centre gives x from 4 to 8 and y from -4 to -2, with the
// borders outside. The z size of 10 plays no part, as a point at z 1000 still counts.
TEST_F(ShopTest, TheSellAreaHasStrictEdgesAndIgnoresZ) {
    // Centre (6, -3), size 4 by 2.
    struct Case {
        Vec3 at;
        bool inside;
    };
    const Case cases[] = {
        {{6, -3, 0}, true},         {{4.001f, -3, 0}, true}, {{4, -3, 0}, false},
        {{8, -3, 0}, false},        {{6, -2, 0}, false},     {{6, -4, 0}, false},
        {{7.99f, -2.01f, 0}, true}, {{6, -3, 1000}, true},   {{3, -3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
        EXPECT_EQ(store->IsWithinArea(c.at), c.inside);
    }
    // Without a centre no point is inside, and the question is answered with a warning instead of
    // a failure.
    store->centerObject = nullptr;
    EXPECT_FALSE(store->IsWithinArea({6, -3, 0}));
    EXPECT_EQ(log.Count(Level::Warning, "中心物体未设置！"), 1);
}

/// Mouse frames for the per-frame check.
class ShopInputTest : public ShopTest {
protected:
    // Declared before pointer, which is built from it and therefore has to be destroyed first.
    Platform::ScriptedInput source;
    Platform::Input pointer{scene, source};

    // Queues as many mouse frames as it then steps, so script and scene stay level and the next
    // call starts with its own frame.
    void Frames(bool held, int frames = 1) {
        Platform::InputFrame frame;
        frame.mouseButtons = held ? 1u : 0u;
        source.Hold(frame, frames);
        Testing::Step(scene, 1.f / 60, frames);
    }
};

TEST_F(ShopInputTest, TheBackdropTurnsRedOnlyUnderAnOwnedItem) {
    const Platform::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    Item* owned = Own(1101, {6, -3, 3});
    Frames(true);
    EXPECT_EQ(backdrop->color, white) << "nothing held";

    Hold(*owned);
    Frames(true);
    EXPECT_EQ(backdrop->color, red);
    owned->transform().SetPosition({0, 0, 3});
    Frames(true);
    EXPECT_EQ(backdrop->color, white) << "outside the area";

    // The offer takes the owned item's place in the hand and lies at the same spot in the area, so
    // ownership is the only difference from the red case.
    game->currentRound = 2;
    store->OpenStore();
    Hold(*Offer(0));
    Offer(0)->transform().SetPosition({6, -3, 3});
    Frames(true);
    EXPECT_EQ(backdrop->color, white) << "an offer is not for sale";
}

TEST_F(ShopInputTest, AReleaseTheItemMissedIsSoldByTheCheck) {
    Item* owned = Own(1101, {6, -3, 3});
    owned->price = 5;
    Platform::Ref<Item> ref = owned;
    player.character->Money = 0;
    Hold(*owned);
    Frames(true, 2);
    EXPECT_EQ(player.character->Money, 0) << "held, not released";
    // The first frame with the button up while the item is still held is the one that sells: 5 / 2
    // = 2. The shop's check has to end the drag too, or the two frames that follow would meet the
    // same item again.
    Frames(false);
    EXPECT_EQ(player.character->Money, 2);
    EXPECT_EQ(input->CurrentState(), InputState::None);
    EXPECT_FALSE(input->currentItem.Get());
    EXPECT_FALSE(ref.Get());
    Frames(false, 2);
    EXPECT_EQ(player.character->Money, 2);
}

TEST_F(ShopInputTest, OneReleaseSellsOnce) {
    Item* owned = Own(1101, {6, -3, 3});
    owned->price = 8;
    player.character->Money = 0;
    // What the item's release does in the input stage: it ends the drag and sells in the area.
    pointer.AddReceiver(Platform::ReceiverPriority::kColliders, [&](const Platform::PointerEvent& e) {
        // The item is fetched before the drag ends, and the hand is emptied before the shop's own
        // check comes round. That check then finds nothing to sell, so a price of 8 pays 4 and not
        // 8.
        Item* item = input->currentItem.Get();
        if (e.phase != Platform::PointerPhase::Up || !item) return false;
        input->SetCurrentState(InputState::None);
        if (store->IsWithinArea(item->transform().Position())) store->sell(*item);
        input->currentItem.Reset();
        return true;
    });
    Hold(*owned);
    Frames(true);
    Frames(false, 3);
    EXPECT_EQ(player.character->Money, 4);
}

TEST_F(ShopTest, TheClerkFollowsTheDragState) {
    game->currentRound = 2;
    store->OpenStore();
    // Drops what opening the shop logged, so the count at the end covers the four state changes
    // below: two Hold calls, the return to None and the last SetCurrentState.
    log.Clear();

    Hold(*Offer(0));
    EXPECT_EQ(line->text, "少侠好眼力。");
    EXPECT_EQ(store->TextSize(), 88);
    // The world font size is 0.006 times the text size: 88 gives 0.528, and the smaller 66 of the
    // two-line selling text gives 0.396.
    EXPECT_FLOAT_EQ(line->fontSize, 0.528f);

    input->SetCurrentState(InputState::None);
    EXPECT_EQ(line->text, "童叟无欺。");

    Item* owned = Own(1101, {0, 0, 0});
    owned->price = 9;
    Hold(*owned);
    // The line names what a sale would pay, not the price: 9 / 2 = 4.
    EXPECT_EQ(line->text, "价值:<sprite=0>4\n<color=grey>(拖到这里售卖)</color>");
    EXPECT_EQ(store->TextSize(), 66);
    EXPECT_FLOAT_EQ(line->fontSize, 0.396f);

    // Held with no item: the line stays.
    input->currentItem.Reset();
    input->SetCurrentState(InputState::DraggingBackpackItem);
    EXPECT_EQ(line->text, "价值:<sprite=0>4\n<color=grey>(拖到这里售卖)</color>");
    EXPECT_EQ(log.Count(Level::Info, "测试"), 4);
}

TEST_F(ShopTest, ClosingHidesTagsAndClerkAndDestroysTheOffers) {
    game->currentRound = 2;
    store->OpenStore();
    // A copy is needed because closing empties storeItems, and the references then tell whether
    // the items are gone.
    const std::vector<Platform::Ref<Item>> offers = store->storeItems;
    Hold(*Offer(1));
    store->CloseStore();
    EXPECT_TRUE(store->storeItems.empty());
    EXPECT_TRUE(ShownTags().empty());
    EXPECT_FALSE(clerk->activeSelf());
    EXPECT_EQ(input->CurrentState(), InputState::None);
    // One frame is enough here: offers of a closing shop are destroyed at once, without the flight
    // that a refresh gives them.
    scene.Tick(1.f / 60);
    for (const auto& offer : offers) EXPECT_FALSE(offer.Get());
}

}  // namespace
}  // namespace Velk::Engine
