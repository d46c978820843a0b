// The shop as the shipped scene and templates lay it out: every item the table can offer fits its
// shelf place beside any other, clear of the status line, the clerk and his line, the sell area
// and the price tags; every cell of an offer takes the press; the battle's speed bar, which stays
// open in the shop, and the shop's controls never cover each other; loose items rest above them.
#include "config/table_texts.hpp"
#include "config/tables.hpp"
#include "game/battle_manager.hpp"
#include "game/store_manager.hpp"
#include "platform/assets/assets.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

// Measures the shop in world units by turning interface rectangles, sprites and the sell area into
// named boxes and testing them for overlap. The fixture loads the main scene afresh, runs one
// frame and takes the visible half extents from the camera; the tests then instantiate screens,
// price tags and items into that same scene. Two tests compare boxes, one casts pointer positions
// at placed items, and the last reads recorded draw calls to check what is painted under what.
struct Box {
    std::string what;
    Platform::Vec2 min, max;
    Box Moved(Platform::Vec2 by) const { return {what, min + by, max + by}; }
    // The comparisons are strict, so boxes that merely share an edge don't overlap: 0..1 and 1..2
    // fail on 1 < 1. Both axes must overlap for the boxes to do so.
    bool Overlaps(const Box& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// Lets the test library and the trace messages print a box by name and corners, so a failed check
// says which two things collide and where.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.what << " (" << b.min.x << ", " << b.min.y << ")..(" << b.max.x << ", " << b.max.y << ")";
}

// An unscaled, unrotated interface rectangle in world units.
Box RectOf(const Platform::GameObject& object) {
    const auto* rect = object.GetComponent<Platform::RectTransform>();
    const Platform::Vec3 at = object.transform().Position();
    return {object.name,
            {at.x + rect->LocalMin().x, at.y + rect->LocalMin().y},
            {at.x + rect->LocalMax().x, at.y + rect->LocalMax().y}};
}

Box SpriteOf(const Platform::SpriteRenderer& sprite, const std::string& what) {
    const Platform::Vec3 at = sprite.transform().Position();
    const Platform::Vec3 scale = sprite.transform().LossyScale();
    // The absolute value keeps min below max for a mirrored sprite: a size of 1 at scale -2 gives
    // a half extent of 1, not -1. The sprite is taken as centred on its transform and unrotated.
    const Platform::Vec2 half{sprite.size.x * std::fabs(scale.x) / 2, sprite.size.y * std::fabs(scale.y) / 2};
    return {what, {at.x - half.x, at.y - half.y}, {at.x + half.x, at.y + half.y}};
}

class ShopLayout : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Assets::UnloadAll();
        Cfg::H::TableTexts::SetFolder({});
        // The item table is static and outlives a single test, so it is reset before the scene
        // loads and once more in TearDown.
        Cfg::C::CItem::UnInit();
        ASSERT_TRUE(Platform::Assets::LoadScene(scene, "Assets/Scenes/Main.scene.json"));
        store = scene.FindObjectOfType<StoreManager>();
        ASSERT_NE(store, nullptr);
        camera = Platform::Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        scene.Tick(1.f / 60);
        halfHeight = camera->orthographicSize;
        // The camera gives only half the view's height; the width follows from a 1280 by 720
        // window, so a half height of 5 would give about 8.89. The tests compare boxes with plus
        // and minus these values, which takes the view as centred on the world origin.
        halfWidth = halfHeight * 1280.f / 720.f;
    }
    void TearDown() override {
        Platform::Assets::UnloadAll();
        Cfg::C::CItem::UnInit();
    }

    // Takes the template's file name without its extension and puts an instance at the root of the
    // scene. It returns null if the template doesn't load, so callers must check before using Find
    // on it.
    Platform::GameObject* Screen(const char* name) {
        const Platform::GameObject* prefab =
            Platform::Assets::LoadTemplate(std::string("Assets/Quillmoor/Res/Prefab/UI/") + name + ".prefab");
        return prefab ? Platform::Assets::Instantiate(*prefab, scene, nullptr) : nullptr;
    }
    Box SellArea() const {
        // areaSize is the full width and height, so half of it goes to each side of the centre
        // object.
        const Platform::Vec3 c = store->centerObject->Position();
        return {"the sell area",
                {c.x - store->areaSize.x / 2, c.y - store->areaSize.y / 2},
                {c.x + store->areaSize.x / 2, c.y + store->areaSize.y / 2}};
    }

    Platform::Scene scene;
    // The store and the camera belong to the scene and are valid only while it lives; SetUp fills
    // them in after loading.
    StoreManager* store = nullptr;
    const Platform::Camera* camera = nullptr;
    float halfWidth = 0, halfHeight = 0;
};

// Measures each item once at the origin, then only shifts the resulting boxes to the shelf places.
// This way every combination can be checked without building the items again for each.
TEST_F(ShopLayout, EveryPairOfOfferableShapesStandsApartAndClearOfTheShopsTexts) {
    Platform::GameObject* shopScreen = Screen("StoreUI");
    ASSERT_NE(shopScreen, nullptr);
    const Platform::GameObject* priceTag =
        Platform::Assets::LoadTemplate("Assets/Quillmoor/Res/Prefab/Store/Price.prefab");
    ASSERT_NE(priceTag, nullptr);
    std::vector<Box> keepClear{RectOf(*shopScreen->Find("Status")), RectOf(store->_Text->gameObject()),
                               SpriteOf(*store->Model->GetComponent<Platform::SpriteRenderer>(), "the clerk"),
                               SellArea()};
    for (int p = 0; p < 3; ++p) {
        Platform::GameObject* tag = Platform::Assets::Instantiate(*priceTag, scene, nullptr);
        // The tag goes to the same point as the offer it belongs to, and the template decides
        // where its text hangs from there. All three texts stay in keepClear, so an offer is
        // tested against its neighbours' prices as well as its own.
        tag->transform().SetPosition(store->StorePlace(p));
        keepClear.push_back(RectOf(*tag->Find("Text")));
        keepClear.back().what = "price tag " + std::to_string(p);
    }
    const float buyLine = store->BuyLineX();

    // Each offerable item's drawn extent around its position, in the orientation it is offered in.
    std::vector<Box> shapes;
    for (const auto& row : Cfg::C::CItem::Is()) {
        Platform::GameObject* object = store->GatItem(row->Id());
        ASSERT_NE(object, nullptr) << row->Id();
        // At the origin the extent equals the offsets from the item's position, which is what
        // Moved needs later: an extent of -0.5..1.5 at a place with x = 3 becomes 2.5..4.5.
        object->transform().SetPosition({0, 0, 0});
        // The box starts inside out, with min huge and max hugely negative, so the first sprite
        // replaces both and later ones can only widen it.
        Box extent{object->GetComponent<Item>()->ItemName, {1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const auto* sprite : object->GetComponentsInChildren<Platform::SpriteRenderer>()) {
            const Box b = SpriteOf(*sprite, "");
            extent.min = {std::min(extent.min.x, b.min.x), std::min(extent.min.y, b.min.y)};
            extent.max = {std::max(extent.max.x, b.max.x), std::max(extent.max.y, b.max.y)};
        }
        shapes.push_back(extent);
        scene.Destroy(object);
    }
    scene.Tick(1.f / 60);
    // An empty table would let the loops below pass without checking anything, so at least one
    // shape for each of the three places is required.
    ASSERT_GE(shapes.size(), 3u);

    auto at = [&](const Box& shape, int p) {
        const Platform::Vec3 place = store->StorePlace(p);
        return shape.Moved({place.x, place.y});
    };
    for (int p = 0; p < 3; ++p)
        for (const Box& shape : shapes) {
            const Box b = at(shape, p);
            SCOPED_TRACE(::testing::Message() << b << " at place " << p);
            EXPECT_GE(b.min.x, -halfWidth);
            EXPECT_LE(b.max.x, halfWidth);
            EXPECT_LE(b.max.y, halfHeight);
            EXPECT_GT(b.min.x, buyLine) << "the whole offer lies on the shelf side of the buy line";
            for (const Box& other : keepClear) EXPECT_FALSE(b.Overlaps(other)) << other;
        }
    // Starting q at p + 1 visits the place pairs 0-1, 0-2 and 1-2 once each. The inner loops take
    // every ordered pair of shapes, including a shape beside itself, so ten shapes make 3 x 100 =
    // 300 checks.
    for (int p = 0; p < 3; ++p)
        for (int q = p + 1; q < 3; ++q)
            for (const Box& a : shapes)
                for (const Box& b : shapes)
                    EXPECT_FALSE(at(a, p).Overlaps(at(b, q)))
                        << at(a, p) << " at " << p << ", " << at(b, q) << " at " << q;
}

// Fills all three places with the same item at once, so a press that lands on a neighbour instead
// of the intended offer shows up as the wrong object.
TEST_F(ShopLayout, EveryCellOfAnOfferTakesThePress) {
    auto* pointer = scene.FindObjectOfType<Platform::ColliderPointer>();
    ASSERT_NE(pointer, nullptr);
    for (const auto& row : Cfg::C::CItem::Is()) {
        std::vector<Platform::GameObject*> shelf;
        for (int p = 0; p < 3; ++p) {
            Platform::GameObject* object = store->GatItem(row->Id());
            ASSERT_NE(object, nullptr);
            Item* item = object->GetComponent<Item>();
            item->isStore = true;
            object->transform().SetPosition(store->StorePlace(p));
            item->ChangeState(ItemState::Store);
            shelf.push_back(object);
        }
        for (Platform::GameObject* object : shelf) {
            const Item* item = object->GetComponent<Item>();
            for (const auto* box : object->GetComponentsInChildren<Platform::BoxCollider2D>()) {
                const Platform::Vec3 c = box->transform().Position();
                // The middle and near each corner of the cell.
                for (Platform::Vec2 d :
                     {Platform::Vec2{0, 0}, {0.45f, 0.45f}, {-0.45f, 0.45f}, {0.45f, -0.45f}, {-0.45f, -0.45f}}) {
                    // The raycast takes pointer coordinates, so each world point goes through the
                    // camera first. Offsets of 0.45 lie just inside a cell one unit across, whose
                    // edge is at 0.5, and so avoid the ambiguous border between cells.
                    const Platform::Vec2 logical = camera->WorldToScreenPoint({c.x + d.x, c.y + d.y, 0});
                    // The hit must be the item's root object, even though the collider may sit on
                    // one of its children.
                    EXPECT_EQ(pointer->Raycast(logical), object)
                        << item->ItemName << " near (" << c.x << ", " << c.y << ")";
                }
            }
        }
        // The shelf is cleared before the next row, since its items go to the same three places
        // and leftovers could take their presses.
        for (Platform::GameObject* object : shelf) scene.Destroy(object);
        scene.Tick(1.f / 60);
    }
}

// Collects the speed bar and the shop's controls as two lists, checks each box against the view
// and each bar box against each shop box. The highest top edge found on the way then sets how high
// the floor must be. Overlaps within one list are not compared here, apart from the slider's
// checks further down.
TEST_F(ShopLayout, TheSpeedBarAndTheShopsControlsNeverCoverEachOtherAndLooseItemsRestAboveThem) {
    Platform::GameObject* overlay = Screen("BattleUI");
    Platform::GameObject* shopScreen = Screen("StoreUI");
    ASSERT_TRUE(overlay && shopScreen);
    std::vector<Box> bar;
    for (const char* name : {"Bar", "SpeedLabel", "Slider", "Slider/Slow", "Slider/Fast", "Close_Button"})
        bar.push_back(RectOf(*overlay->Find(name)));
    std::vector<Box> shop{SellArea()};
    for (const char* name : {"Refresh_TouchButton", "Battle_TouchButton", "Return_TouchButton", "Status"})
        shop.push_back(RectOf(*shopScreen->Find(name)));
    // Starts at the bottom of the view and is only ever raised, so it ends as the highest top edge
    // among the bar's parts and the three shop buttons.
    float controlsTop = -halfHeight;
    for (const auto* list : {&bar, &shop})
        for (const Box& b : *list) {
            EXPECT_GE(b.min.x, -halfWidth) << b;
            EXPECT_LE(b.max.x, halfWidth) << b;
            EXPECT_GE(b.min.y, -halfHeight) << b;
            EXPECT_LE(b.max.y, halfHeight) << b;
        }
    for (const Box& b : bar) {
        controlsTop = std::max(controlsTop, b.max.y);
        for (const Box& s : shop) EXPECT_FALSE(b.Overlaps(s)) << b << " covers " << s;
    }
    // Only the buttons count towards the height here; the status line and the sell area were
    // tested for overlap but don't raise the limit for the floor.
    for (const char* name : {"Refresh_TouchButton", "Battle_TouchButton", "Return_TouchButton"})
        controlsTop = std::max(controlsTop, RectOf(*shopScreen->Find(name)).max.y);
    // Within the bar: the slider's handle, at either end of its run, clear of the label and the close button.
    Box run = RectOf(*overlay->Find("Slider"));
    const float handle = RectOf(*overlay->Find("Slider/Handle")).max.x - RectOf(*overlay->Find("Slider/Handle")).min.x;
    // At either end of its run the handle is centred on the slider's edge and sticks out by half
    // its width: a slider over -2..2 with a handle 0.4 wide needs -2.2..2.2 clear.
    run.min.x -= handle / 2;
    run.max.x += handle / 2;
    EXPECT_FALSE(run.Overlaps(RectOf(*overlay->Find("SpeedLabel"))));
    EXPECT_FALSE(run.Overlaps(RectOf(*overlay->Find("Close_Button"))));

    const Platform::GameObject* floor = scene.Find("Battle/Floor");
    ASSERT_NE(floor, nullptr);
    const auto* ground = floor->GetComponent<Platform::BoxCollider2D>();
    ASSERT_NE(ground, nullptr);
    // The collider's offset is added to the object's position, then half its height: a floor at y
    // = -3 with no offset and a height of 1 has its top at -2.5. The object's scale is not
    // applied.
    const float floorTop = floor->transform().Position().y + ground->offset.y + ground->size.y / 2;
    EXPECT_GE(floorTop, controlsTop) << "a loose item would come to rest on a control";
    // Held 2 units above the pointer, an item reaches the sell area with the pointer in the view.
    EXPECT_GE(SellArea().min.y - 2, -halfHeight);
}

// In the shop and the battle their own backdrop is drawn over the title, which belongs to the
// login and the main menu, and under the grids.
// The title is the login screen's and the main menu's own; the stage backdrop replaces it.
TEST_F(ShopLayout, TheShopAndTheBattleDrawTheirBackdropUnderTheGrids) {
    Platform::NullRenderer backend;
    // The render system is attached to the scene, so each Tick below also records that frame's
    // draw calls in the backend, and nothing needs a window.
    Platform::RenderSystem system(scene, backend);
    auto* battle = scene.FindObjectOfType<BattleManager>();
    ASSERT_NE(battle, nullptr);
    for (BattleState state : {BattleState::Store, BattleState::Battle}) {
        SCOPED_TRACE(static_cast<int>(state));
        battle->ChangeBattleState(state);
        scene.Tick(1.f / 60);
        const auto& calls = backend.Calls();
        // Gives the position of the first matching call, or the number of calls if none matches.
        // Calls are in drawing order, so a smaller position means painted earlier and therefore
        // underneath.
        auto first = [&](auto&& is) { return std::find_if(calls.begin(), calls.end(), is) - calls.begin(); };
        const auto stage = first([](const auto& c) { return c.sprite == "Stage"; });
        const auto cell = first([](const auto& c) { return c.sprite == "RoundedSquare"; });
        // A position below the call count means the backdrop was found. This has to hold before
        // the order is compared, because a missing backdrop has no place in it.
        ASSERT_LT(stage, static_cast<long>(calls.size())) << "the backdrop is drawn";
        EXPECT_LT(stage, cell);
    }
    // Going back to the menu after both stage states checks that the backdrop goes away again, not
    // just that it was absent at the start.
    battle->ChangeBattleState(BattleState::MainUI);
    scene.Tick(1.f / 60);
    for (const auto& c : backend.Calls()) EXPECT_FALSE(c.sprite == "Stage") << "the menu's state";
}

}  // namespace
}  // namespace Velk::Engine
