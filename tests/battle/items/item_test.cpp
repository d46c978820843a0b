// An item's shape, its geometry on the grid, quarter turns and states, on the shipped templates.
#include "support/item_fixture.hpp"

#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/star_ability.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "support/temp_assets.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Velk::Engine {
namespace {

using Testing::ShippedItems;
using ItemTest = ShippedItems;

// Only a value of exactly 1 counts as occupied, so 0 and 2 are both skipped. The result is a set,
// so it can be compared with PictureCells whatever order the colliders are visited in.
std::set<std::pair<int, int>> OccupiedOf(const Item& item) {
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < item.L0(); ++i)
        for (int j = 0; j < item.L1(); ++j)
            if (item.Sharp_Array[i][j] == 1) cells.insert({i, j});
    return cells;
}

// Where the picture's occupied cells lie, in shape cells relative to the item's pivot: the
// picture turns with the transform, the shape with the array; both must agree.
std::set<std::pair<int, int>> PictureCells(const Item& item) {
    std::set<std::pair<int, int>> cells;
    const Platform::Vec2 c = item.FindCenter();
    const Platform::Vec3 pivot = item.transform().Position();
    // One box collider stands for one occupied cell. Colliders that land on the same cell merge in
    // the set, so this comparison alone would not show a doubled one.
    for (const auto* cell : item.gameObject().GetComponentsInChildren<Platform::BoxCollider2D>()) {
        const Platform::Vec3 p = cell->transform().Position();
        // This undoes the placement around the pivot. For the unturned satchel at (3, 2) with
        // centre (1, 0.5), a collider at (2, 2.5) gives i = -1 + 1 = 0 and j = -0.5 + 0.5 = 0.
        // Rounding absorbs the small float errors a turned transform leaves.
        const int i = int(std::lround((p.x - pivot.x) / item.CellSize + c.x));
        // World y grows upwards while j grows downwards, hence the minus sign.
        const int j = int(std::lround(-(p.y - pivot.y) / item.CellSize + c.y));
        cells.insert({i, j});
    }
    return cells;
}

TEST_F(ItemTest, AnLShapeTurnsClockwiseOnTheScreenThroughFourTurns) {
    // The expected geometry after k quarter turns. Root and end are the first and last occupied
    // cells when i is scanned first and j within it. The centre is the middle of the occupied
    // extent, not of root and end: at turn 1 these are (0, 2) and (1, 2), yet the centre is (0.5,
    // 1).
    struct Turn {
        ItemGrid array;
        Vector3Int root, end;
        Platform::Vec2 centre;
    };
    // (L1 - 1 - j, i) = (i, j) at each turn: right goes down, down goes left.
    const Turn turns[] = {
        {{{1, 0}, {1, 0}, {1, 1}}, {0, 0, 0}, {2, 1, 0}, {1.0f, 0.5f}},
        {{{0, 0, 1}, {1, 1, 1}}, {0, 2, 0}, {1, 2, 0}, {0.5f, 1.0f}},
        {{{1, 1}, {0, 1}, {0, 1}}, {0, 0, 0}, {2, 1, 0}, {1.0f, 0.5f}},
        {{{1, 1, 1}, {1, 0, 0}}, {0, 0, 0}, {1, 0, 0}, {0.5f, 1.0f}},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Each k gets a fresh item, so InstantRotateTo(k) starts from the template and an error in
        // one turn cannot carry over into the next.
        Item* item = Make(Testing::kSilkSatchel, {3, 2, 0});
        ASSERT_NE(item, nullptr);
        item->InstantRotateTo(k);
        EXPECT_EQ(item->Sharp_Array, turns[k].array);
        EXPECT_EQ(item->RotationState_int, k);
        EXPECT_EQ(item->RootPosition(), turns[k].root);
        EXPECT_EQ(item->EndPosition(), turns[k].end);
        EXPECT_EQ(item->FindCenter(), turns[k].centre);
        // Clockwise is negative, and the angle is compared without wrapping: three turns read
        // -270, not 90.
        EXPECT_FLOAT_EQ(item->transform().Rotation(), -90.f * float(k));
        EXPECT_EQ(PictureCells(*item), OccupiedOf(*item));
        // The marker sits on the centre of the root cell as the array places it.
        const Platform::Vec3 marker = item->Positon_Transform->Position();
        // At turn 1 the root (0, 2) and centre (0.5, 1) put the marker at x = 3 - 0.5 = 2.5 and y
        // = 2 - 1 = 1.
        EXPECT_NEAR(marker.x, 3 + (float(turns[k].root.x) - turns[k].centre.x), 1e-5);
        EXPECT_NEAR(marker.y, 2 - (float(turns[k].root.y) - turns[k].centre.y), 1e-5);
    }
}

TEST_F(ItemTest, FourAnimatedTurnsGiveBackTheTemplateAndTheMarkerFollows) {
    Item* item = Make(Testing::kSilkSatchel, {0, 0, 0});
    ASSERT_NE(item, nullptr);
    // A copy by value, since the turns below replace the item's own array.
    const ItemGrid original = item->Sharp_Array;
    // The L-shape of the edge case: root (0,0), centre (1, 0.5), marker at (-1, 0.5).
    EXPECT_EQ(item->Positon_Transform->Position(), (Platform::Vec3{-1, 0.5f, 0}));
    for (int k = 1; k <= 4; ++k) {
        item->RotateObject(true);
        EXPECT_TRUE(item->isAnimating);
        // Four steps of 0.05 make 0.2 seconds, within which the turn has to finish. The state and
        // the picture are compared only after that, as the picture is between two angles while it
        // moves.
        Testing::Step(scene, 0.05f, 4);
        EXPECT_FALSE(item->isAnimating);
        // The state wraps, so the fourth turn reads 0 and not 4.
        EXPECT_EQ(item->RotationState_int, k % 4);
        EXPECT_EQ(PictureCells(*item), OccupiedOf(*item)) << k;
    }
    EXPECT_EQ(item->Sharp_Array, original);
}

TEST_F(ItemTest, ASecondQuickTurnCompletesTheFirst) {
    Item* item = Make(Testing::kLeatherPouch, {0, 0, 0});
    ASSERT_NE(item, nullptr);
    item->RotateObject(true);
    scene.Tick(0.05f);
    // The first turn is still running here, after a single tick of 0.05. The second call must
    // neither drop it nor start from the half-way angle, or the end would not be exactly two
    // quarter turns.
    item->RotateObject(true);
    Testing::Step(scene, 0.05f, 4);
    EXPECT_EQ(item->RotationState_int, 2);
    // A half turn may be reported as 180 or -180, so only its size is compared. The pouch is a
    // straight bar that looks the same after two turns as after none, so the state and this angle
    // are what prove that both turns happened.
    EXPECT_NEAR(std::abs(Platform::WrapDegrees(item->transform().Rotation())), 180.f, 1e-3);
    EXPECT_EQ(item->Sharp_Array, (ItemGrid{{1}, {1}, {1}}));
}

TEST_F(ItemTest, InstantRotateToKeepsTheSignOfTheRemainder) {
    Item* five = Make(Testing::kLeatherPouch);
    // 5 leaves a remainder of 1 by 4, so the 3 by 1 bar is turned once and becomes 1 by 3.
    five->InstantRotateTo(5);
    EXPECT_EQ(five->RotationState_int, 1);
    EXPECT_EQ(five->Sharp_Array, (ItemGrid{{1, 1, 1}}));

    Item* minusOne = Make(Testing::kLeatherPouch);
    // In C++ the remainder takes the sign of the dividend, so -1 % 4 is -1 and not 3. The angle
    // follows as -90 * -1 = 90.
    minusOne->InstantRotateTo(-1);
    EXPECT_EQ(minusOne->RotationState_int, -1);
    EXPECT_EQ(minusOne->Sharp_Array, (ItemGrid{{1}, {1}, {1}}));
    EXPECT_FLOAT_EQ(minusOne->transform().Rotation(), 90.f);
}

TEST_F(ItemTest, CreationConvertsTheListInitsEveryAbilityAndLeavesTheItemLoose) {
    Item* item = Make(Testing::kJadeCharm);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Info, "List has been converted to Array."));
    EXPECT_EQ(item->_ItemState, ItemState::Normal);
    EXPECT_EQ(item->rb->bodyType, Platform::BodyType::Dynamic);
    ASSERT_EQ(item->ItemAbility_List.size(), 5u);  // skills, text, star, weapon, fill
    // Every ability must point back to this item, not to a template or another copy.
    for (const auto& ability : item->ItemAbility_List) EXPECT_EQ(ability->Owner.Get(), item);
    // The star ability follows the star list from creation on.
    EXPECT_EQ(item->UpStar.Count(), 1);
    EXPECT_EQ(item->DownStar.Count(), 1);
    EXPECT_EQ(item->_StarAbility.Get(), item->gameObject().GetComponent<StarAbility>());
    // Our own model: one rectangle per occupied cell, one mark per star spot, the template's
    // picture over them, and the name last.
    EXPECT_EQ(item->gameObject().GetComponentsInChildren<Platform::BoxCollider2D>().size(), 1u);
    const Platform::GameObject* model = item->gameObject().Find("Model");
    // One cell rectangle and one picture leave four star marks among the six sprites.
    EXPECT_EQ(model->GetComponentsInChildren<Platform::SpriteRenderer>().size(), 6u);
    // Stops the test before the lookups below: with fewer than two children the unsigned size() -
    // 2 would wrap round to a huge index.
    ASSERT_GE(model->Children().size(), 2u);
    EXPECT_EQ(model->Children()[model->Children().size() - 2]->name, "Picture");
    EXPECT_EQ(model->Children().back()->name, "Name");
    EXPECT_EQ(item->gameObject().GetComponentInChildren<Platform::TextMesh>()->text, "玉佩");
}

TEST_F(ItemTest, StatesSetBodyLayerAndDrawOrder) {
    const int none = *Platform::CollisionLayers::Find("NoneColliderItem");
    const int loose = *Platform::CollisionLayers::Find("Item");
    // The expected body, layer and first draw order for one state. Bags and tools have separate
    // orders because tools are drawn over the bags they lie in.
    struct Case {
        ItemState state;
        Platform::BodyType body;
        int layer, bagOrder, toolOrder;
    };
    // A dragged bag starts at 50, above a stored tool at 30, which leaves that tool the orders 30
    // to 49 for its own renderers before the two would mix.
    const Case cases[] = {
        {ItemState::Store, Platform::BodyType::Static, none, 0, 30},
        {ItemState::BackPack, Platform::BodyType::Static, none, 0, 30},
        {ItemState::Drag, Platform::BodyType::Static, none, 50, 100},
    };
    for (const Case& c : cases) {
        for (int id : {Testing::kClothBag, Testing::kWoodenSword}) {
            SCOPED_TRACE(testing::Message() << int(c.state) << " " << id);
            Item* item = Make(id);
            item->ChangeState(c.state);
            EXPECT_EQ(item->rb->bodyType, c.body);
            const auto renderers = item->gameObject().GetComponentsInChildren<Platform::SpriteRenderer>();
            const int base = id == Testing::kClothBag ? c.bagOrder : c.toolOrder;
            for (std::size_t k = 0; k < renderers.size(); ++k) {
                EXPECT_EQ(renderers[k]->gameObject().layer, c.layer);
                // Renderers are numbered upwards in the order they are found, so the third one of
                // a stored tool gets 32. This keeps the picture above the cells of its own item.
                EXPECT_EQ(renderers[k]->sortingOrder, base + int(k));
                EXPECT_EQ(renderers[k]->sortingLayerName, "Item");
            }
            // Loose again: a falling body that collides, keeping the draw orders it had.
            item->ChangeState(ItemState::Normal);
            EXPECT_EQ(item->rb->bodyType, Platform::BodyType::Dynamic);
            EXPECT_EQ(renderers[0]->gameObject().layer, loose);
            EXPECT_EQ(renderers[0]->sortingOrder, base);
        }
    }
    // Physics changes nothing but the state.
    Item* item = Make(Testing::kWoodenSword);
    // Drag comes first because its static body and order 100 differ from those of a loose item, so
    // a change made by Physics would show.
    item->ChangeState(ItemState::Drag);
    item->ChangeState(ItemState::Physics);
    EXPECT_EQ(item->_ItemState, ItemState::Physics);
    EXPECT_EQ(item->rb->bodyType, Platform::BodyType::Static);
    EXPECT_EQ(item->gameObject().GetComponentInChildren<Platform::SpriteRenderer>()->sortingOrder, 100);
}

// A star spot beyond the grid's edge shows no mark while the item lies in the grid; loose, the
// item shows every spot again.
TEST_F(ItemTest, StarSpotMarksBeyondTheGridsEdgeAreHidden) {
    constexpr int kEmerald = 1304;  // spots left and right of its one cell
    // The bag has to be placed before the gem, which needs bag cells under it.
    ASSERT_NE(Place(1403, {2, 0, 0}), nullptr);
    Item* gem = Place(kEmerald, {4, 0, 0});
    ASSERT_NE(gem, nullptr);
    const Platform::GameObject* model = gem->gameObject().Find("Model");
    // Marks are named after their array indices, not their grid cells. The gem's own cell is (1,
    // 0) and lies at (4, 0), so Cell0_0 is at (3, 0) and Cell2_0 at (5, 0).
    auto mark = [&](const char* name) { return model->Find(name)->GetComponent<Platform::SpriteRenderer>(); };
    EXPECT_TRUE(mark("Cell0_0")->enabled()) << "over the bag at (3, 0)";
    EXPECT_FALSE(mark("Cell2_0")->enabled()) << "at (5, 0), beyond the edge";
    EXPECT_TRUE(mark("Cell1_0")->enabled()) << "the item's own cell";
    gem->ChangeState(ItemState::Normal);
    EXPECT_TRUE(mark("Cell2_0")->enabled());
}

TEST_F(ItemTest, HasTagWantsEveryBit) {
    Item* blade = Make(1301);  // 武器 | 飞剑
    EXPECT_TRUE(blade->HasTag(ItemTag::武器));
    EXPECT_TRUE(blade->HasTag(ItemTag::武器 | ItemTag::飞剑));
    EXPECT_FALSE(blade->HasTag(ItemTag::武器 | ItemTag::护盾));
    // When no bit is asked for, none can be missing, so the answer is true.
    EXPECT_TRUE(blade->HasTag(ItemTag::无));
}

TEST_F(ItemTest, WithoutAPlayersGridTheReleaseLeavesTheItemLoose) {
    Item* herb = Make(Testing::kHealingHerb);
    EXPECT_EQ(herb->TryAddItem(), (FitResult{false, {}}));
    EXPECT_EQ(herb->TryAddItemTwo(), (FitResult{false, {}}));
    herb->ChangeState(ItemState::Drag);
    // With no grid to go into, the release changes neither state nor owner: the item is still in
    // Drag afterwards.
    herb->AddItemToInventory();
    EXPECT_EQ(herb->_ItemState, ItemState::Drag);
    EXPECT_EQ(herb->Owner.Get(), nullptr);
}

TEST(ItemShape, ListToArrayRefusesAListOfTheWrongLength) {
    Platform::Log::Capture log;
    Platform::Scene scene;
    scene.BeginBatch();
    auto* item = scene.CreateObject("Bar")->AddComponent<Item>();
    item->Sharp_Array = {{0, 0}};
    // Three numbers cannot fill a 1 by 2 array. The refusal must come before anything is written,
    // so the old array is still whole below.
    item->Sharp_List = {1, 1, 1};
    item->ListToArray();
    EXPECT_EQ(item->Sharp_Array, (ItemGrid{{0, 0}}));
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "List count does not match array length."));
    // Flattening runs through j within each i, giving 1, 2, 1, 0. SharpCount counts only the cells
    // equal to 1, so it is 2 here; the cell holding 2 adds nothing.
    item->Sharp_Array = {{1, 2}, {1, 0}};
    item->ArrayToList();
    EXPECT_EQ(item->Sharp_List, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(item->SharpCount, 2);
    // No cell is 1, so there is no centre to compute and FindCenter throws. RootPosition instead
    // falls back to (0, 0, 0), which is also the answer for a shape whose first cell is occupied,
    // so callers cannot use it to detect an empty shape.
    item->Sharp_Array = {{2, 0}};
    EXPECT_THROW(item->FindCenter(), std::runtime_error);
    EXPECT_EQ(item->RootPosition(), (Vector3Int{0, 0, 0}));
    item->gameObject().SetActive(false);
    scene.EndBatch();
}

using ItemTemplateCheck = AssetsTest::TempAssets;

// A template the grid or the press could not use yields no item, and says why with its address.
TEST_F(ItemTemplateCheck, BrokenShapesAndMissingAbilitiesFailTheLoad) {
    // One template to write and load. The fields are raw JSON, and problem is a part of the
    // expected message, or null when the template must load.
    struct Case {
        const char* name;
        const char* fields;
        bool skill, text;
        const char* problem;
    };
    // Each broken case has one fault, so its message cannot come from another check. Ragged, for
    // example, lists three numbers for its three cells, leaving only the unequal rows to complain
    // about.
    const Case cases[] = {
        {"NoCell", R"("Sharp_Array": [[0, 2]], "Sharp_List": [0, 2], "SharpCount": 0)", true, true, "no occupied cell"},
        {"ShortList", R"("Sharp_Array": [[1, 1]], "Sharp_List": [1], "SharpCount": 1)", true, true,
         "1 numbers for a 1 by 2"},
        {"Ragged", R"("Sharp_Array": [[1, 1], [1]], "Sharp_List": [1, 1, 1], "SharpCount": 3)", true, true, "same L1"},
        {"NoSkill", R"("Sharp_Array": [[1]], "Sharp_List": [1], "SharpCount": 1)", false, true, "skill ability"},
        {"NoText", R"("Sharp_Array": [[1]], "Sharp_List": [1], "SharpCount": 1)", true, false, "text ability"},
        {"Good", R"("Sharp_Array": [[1]], "Sharp_List": [1], "SharpCount": 1)", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string components = std::string(R"({"type": "Item", "fields": {)") + c.fields +
                                 (c.skill ? R"(, "_SkillItemAbility": "")" : "") +
                                 (c.text ? R"(, "_ShowStrItemAbility": "")" : "") + "}}";
        // The flag leaves out the component together with the field that refers to it, while the
        // weapon and fill abilities are present in every case.
        if (c.skill) components += R"(, {"type": "SkillItemAbility"})";
        if (c.text) components += R"(, {"type": "ShowStrItemAbility"})";
        components += R"(, {"type": "WeaponItemAbility"}, {"type": "FillItemAbility"})";
        // The case name makes the address unique, so no case loads a template written by an
        // earlier one.
        const std::string address = std::string("Assets/Tests/") + c.name + ".prefab";
        Put(address, std::string(R"({"name": "X", "components": [)") + components + "]}");
        AssetsTest::ExpectTemplateVerdict(address, c.problem);
    }
}

}  // namespace
}  // namespace Velk::Engine
