// Presses on colliders: which one a press picks, the interface first, drags and releases.
#include "platform/input/input.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "platform/render/camera.hpp"
#include "support/camera_fixture.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr float kDt = 1.f / 60;

using TestSupport::Screen;

// Records what a handler hears as "name:what". The name is that of the object carrying this
// component, not of the child whose collider was hit.
struct Journaled : Component, ColliderPointerHandler {
    std::vector<std::string>* journal = nullptr;
    void Note(const std::string& what) { journal->push_back(gameObject().name + ":" + what); }
    void OnMouseDown(const PointerEvent& e) override { Note("down" + std::to_string(e.pointerId)); }
    void OnMouseDrag(const PointerEvent& e) override {
        // Pixel coordinates are cut to whole numbers, so entries can be compared as text.
        Note("drag@" + std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
    }
    void OnMouseUp(const PointerEvent&) override { Note("up"); }
};

// The members are built in this order: the input needs the scene and the script, and the pointer
// object joins a scene that already has both an input and a camera.
struct ColliderPointerTest : testing::Test {
    Scene scene;
    ScriptedInput script;
    Input input{scene, script};
    Camera* camera = TestSupport::AddCentredCamera(scene);
    ColliderPointer* pointer = scene.CreateObject("Pointer")->AddComponent<ColliderPointer>();
    std::vector<std::string> journal;

    /// A handler object with a 1 by 1 box on a child "Cell", as items carry theirs.
    GameObject* Box(const char* name, Vec3 at, int order = 0) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<Journaled>()->journal = &journal;
        GameObject* cell = scene.CreateObject("Cell", o);
        cell->AddComponent<BoxCollider2D>();
        // The sprite supplies the sorting layer and order by which overlapping boxes at the same
        // depth are ranked.
        auto* sprite = cell->AddComponent<SpriteRenderer>();
        sprite->sortingLayerName = "Item";
        sprite->sortingOrder = order;
        return o;
    }
    // Plays one frame: held sets bit 0, the left button, and right sets bit 1.
    void Mouse(Vec2 at, bool held, bool right = false) {
        script.Push({.touches = {}, .mousePosition = at, .mouseButtons = (held ? 1u : 0u) | (right ? 2u : 0u)});
        scene.Tick(kDt);
    }
    void Touches(std::vector<InputFrame::Contact> touches) {
        script.Push({.touches = std::move(touches), .mousePosition = {}, .mouseButtons = 0});
        scene.Tick(kDt);
    }
};

// Depth decides first, then the sorting layer, then the order within it. Tool at z -1 beats Loose
// at z 3 despite the orders 30 and 100.
TEST_F(ColliderPointerTest, APressPicksTheNearestThenTheHighestDrawn) {
    Box("Bag", {0, 0, 0}, 0);
    Box("Tool", {0.2f, 0, -1}, 30);  // in front of the bag though drawn in the same band
    Box("Loose", {-0.2f, 0, 3}, 100);
    Box("Above", {2, 0, 0}, 5);
    Box("Below", {2.2f, 0, 0}, 1);
    Box("Other", {-2, 0, 0}, 0)->Find("Cell")->GetComponent<SpriteRenderer>()->sortingLayerName = "UI";
    Box("Under", {-2.2f, 0, 0}, 50);

    EXPECT_EQ(pointer->Raycast(Screen(0, 0))->name, "Tool");
    // Boxes are 1 wide, so Above covers 1.5 to 2.5 and Below 1.7 to 2.7. Both contain 2.1, and
    // order 5 beats order 1.
    EXPECT_EQ(pointer->Raycast(Screen(2.1f, 0))->name, "Above");
    EXPECT_EQ(pointer->Raycast(Screen(-2.1f, 0))->name, "Other");  // the higher layer beats the order
    EXPECT_EQ(pointer->Raycast(Screen(5, 0)), nullptr);

    // A disabled collider or an inactive object is not hit.
    scene.Find("Tool/Cell")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(pointer->Raycast(Screen(0, 0))->name, "Bag");
    scene.Find("Bag")->SetActive(false);
    EXPECT_EQ(pointer->Raycast(Screen(0, 0))->name, "Loose");
}

TEST_F(ColliderPointerTest, DragsFollowEveryLaterFrameAndTheReleaseGoesToThePressedObject) {
    Box("Item", {0, 0, 0});
    Box("Neighbour", {3, 0, 0});
    Mouse(Screen(0, 0), true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Item:down-1"}));  // no drag in the press frame
    // The mouse has not moved, yet a drag is still sent, as one is for every held frame after the
    // press.
    Mouse(Screen(0, 0), true);
    // Three units to the right is 216 pixels at 72 per unit, hence 640 + 216 = 856 in the journal.
    Mouse(Screen(3, 0), true);
    Mouse(Screen(3, 0), false);  // let go over the neighbour
    Mouse(Screen(3, 0), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"Item:down-1", "Item:drag@640,360", "Item:drag@856,360", "Item:up"}));
    EXPECT_EQ(pointer->Pressed(), nullptr);
}

TEST_F(ColliderPointerTest, OnePointerHoldsAtATimeAndTheRightButtonNeverPresses) {
    Box("First", {0, 0, 0});
    Box("Second", {3, 0, 0});
    Mouse(Screen(3, 0), false, true);
    EXPECT_TRUE(journal.empty());

    Touches({{0, Screen(0, 0)}});
    // The first finger holds the pointer, so Second hears no press, and no release when this
    // finger lifts in the next frame.
    Touches({{0, Screen(0, 0)}, {1, Screen(3, 0)}});  // a second finger over another object
    Touches({{0, Screen(0, 0)}});
    Touches({});
    // Two drags for the two frames after the press; the frame of the lift brings only the release.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"First:down0", "First:drag@640,360", "First:drag@640,360", "First:up"}));
}

TEST_F(ColliderPointerTest, TheInterfaceTakesThePressFirstButNotAReleaseOfAColliderPress) {
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->sortingLayerName = "UI";
    GameObject* button = scene.CreateObject("Button", canvas);
    button->transform().SetLocalPosition({0, 0, 0});
    button->AddComponent<RectTransform>()->sizeDelta = {1, 1};
    button->AddComponent<Image>();
    Box("UnderButton", {0, 0, 0});
    Box("Item", {3, 0, 0});
    scene.Tick(kDt);  // the event system attaches

    Mouse(Screen(0, 0), true);
    Mouse(Screen(0, 0), false);
    // The button took the press, so UnderButton hears neither that nor the release.
    EXPECT_TRUE(journal.empty());

    Mouse(Screen(3, 0), true);
    // The press began on Item, so dragging onto the button does not hand it over to the interface.
    Mouse(Screen(0, 0), true);
    Mouse(Screen(0, 0), false);  // released over the button
    // Must stop the test here, since front and back on an empty vector are undefined.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Item:down-1");
    EXPECT_EQ(journal.back(), "Item:up");
}

}  // namespace
}  // namespace Platform
