/*
 * Runs the user interface as a whole, with scripted input going in and recorded draw calls or
 * handler events coming out. Most tests build a few elements under a canvas, tick the scene and
 * compare what was drawn or who was told about the pointer. Recorders share one journal, so the
 * order of events across different objects is checked as well as the events themselves. A few
 * tests skip the tick and call a component directly, to look at its layout caching, hit testing or
 * value changes on their own.
 */
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "support/camera_fixture.hpp"
#include "platform/render/layers.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/horizontal_layout_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

constexpr float kDt = 1.f / 60;

using TestSupport::Screen;

/// Records what the event system sends it.
struct Recorder : Component, PointerHandler {
    // Not owned, and it must be set before the first event arrives, since Note() writes through it
    // unchecked. Record() does that.
    std::vector<std::string>* journal = nullptr;
    // Entries read "object:event", so one list tells both who was told and in which order.
    void Note(const char* what) { journal->push_back(gameObject().name + ":" + what); }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnSubmit() override { Note("submit"); }
};

// Declaration order matters here: render and input take the scene and their own source or target
// by reference, and the camera and event system are objects inside the scene.
struct UITest : testing::Test {
    Scene scene;
    NullRenderer renderer;
    RenderSystem render{scene, renderer};
    ScriptedInput script;
    Input input{scene, script};
    Camera* camera = TestSupport::AddCentredCamera(scene);
    EventSystem* events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    std::vector<std::string> journal;

    GameObject* CanvasObject(const char* name, const char* layer, int order) {
        GameObject* o = scene.CreateObject(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortingLayerName = layer;
        c->sortingOrder = order;
        return o;
    }
    /// An image of w x h world units centred at (x, y) under `parent`.
    Image* Element(GameObject* parent, const char* name, float x, float y, float w, float h) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetLocalPosition({x, y, 0});
        o->AddComponent<RectTransform>()->sizeDelta = {w, h};
        return o->AddComponent<Image>();
    }
    Recorder* Record(GameObject* o) {
        // The recorder goes on the object itself, beside whatever image or selectable it already
        // has.
        auto* r = o->AddComponent<Recorder>();
        r->journal = &journal;
        return r;
    }
    // One call is one frame: it queues a single input state and ticks once. Pressing, dragging and
    // releasing come from the difference between calls, so two calls in a row with `held` set are
    // a drag or a hold, not two presses.
    void Mouse(Vec2 at, bool held) {
        script.Push({.touches = {}, .mousePosition = at, .mouseButtons = held ? 1u : 0u});
        scene.Tick(kDt);
    }
};

TEST_F(UITest, ElementsDrawAtTheirCanvasLayerAndOrderInHierarchyOrder) {
    GameObject* top = CanvasObject("Top", "UI", 2);
    GameObject* below = CanvasObject("Below", "UI", 1);
    // Order -5 is the lowest of the three, yet this canvas draws last: the layer is compared
    // first, and the order counts within a layer.
    GameObject* login = CanvasObject("Login", "Login", -5);
    Element(top, "TopA", 0, 0, 1, 1)->color = {1, 0, 0, 1};
    Element(top, "TopB", 0, 0, 1, 1)->color = {0, 1, 0, 1};
    Element(below, "Below", 0, 0, 1, 1)->color = {0, 0, 1, 1};
    Element(login, "Login", 0, 0, 1, 1)->color = {1, 1, 0, 1};
    // An image with no canvas above it is not drawn, so four colours are expected from five
    // images.
    scene.CreateObject("Loose")->AddComponent<RectTransform>()->gameObject().AddComponent<Image>();  // no canvas
    scene.Tick(kDt);
    std::vector<Color> drawn;
    for (const auto& call : renderer.Calls()) drawn.push_back(call.color);
    // Below comes before Top by its order, although it was created later. TopA and TopB share a
    // canvas, so their place in the hierarchy decides.
    EXPECT_EQ(drawn, (std::vector<Color>{{0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}}));
    // One world unit is 72 pixels, centred on the middle of the screen.
    EXPECT_EQ(renderer.Calls()[0].quad, Quad::FromRect(640 - 36, 360 - 36, 72, 72));
}

TEST_F(UITest, TheWorldDrawsAboveTheMainMenuLayerAndBelowTheOthers) {
    // The names run from back to front. "BackGroundUI" and "BackGroudUI" differ by one letter and
    // are two separate layers, one behind "Default" and one in front of it, so merging or
    // respelling them would change what covers the world.
    const auto names = SortingLayers::Names();
    EXPECT_EQ(
        std::vector<std::string_view>(names.begin(), names.end()),
        (std::vector<std::string_view>{"BackGroundUI", "Default", "BackGroudUI", "storeUI", "Item", "UI", "Login"}));
}

TEST_F(UITest, ImagesFillFromTheLeftAndFadeWithTheirGroups) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    // Alphas of nested groups multiply: 0.5 on the canvas and 0.5 on the bar give the 0.25 checked
    // below.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* bar = Element(canvas, "Bar", 0, 0, 2, 1);
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    bar->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* empty = Element(canvas, "Empty", 0, 0, 2, 1);
    empty->type = Image::Type::Filled;
    empty->fillAmount = 0;
    scene.Tick(kDt);
    ASSERT_EQ(renderer.Calls().size(), 1u) << "an empty fill draws nothing";
    // The full bar is 144 pixels wide from 640 - 72. A quarter of it is 36 pixels, and the left
    // edge stays where it was.
    EXPECT_EQ(renderer.Calls()[0].quad, Quad::FromRect(640 - 72, 360 - 36, 36, 72));
    EXPECT_FLOAT_EQ(renderer.Calls()[0].color.a, 0.25f);
}

TEST_F(UITest, TextsWrapInTheirRectangleAndColourTheirRuns) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    GameObject* o = scene.CreateObject("Label", canvas);
    o->AddComponent<RectTransform>()->sizeDelta = {2, 2};  // 144 pixels wide
    auto* text = o->AddComponent<UIText>();
    text->fontSize = 0.5f;  // 36 pixels: four Chinese characters to a line
    text->color = {1, 1, 1, 1};
    text->alignment = TextAlign::Left;
    text->text = "这是<color=red>测试</color>界面";
    scene.Tick(kDt);
    std::vector<std::string> texts;
    for (const auto& call : renderer.Calls()) texts.push_back(call.text);
    // The first four characters fill the 144 pixels and "界面" wraps. Each run of one colour is a
    // draw call of its own, so the first line alone takes two calls.
    ASSERT_EQ(texts, (std::vector<std::string>{"这是", "测试", "界面"}));
    EXPECT_EQ(renderer.Calls()[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(renderer.Calls()[0].anchor.x, 640 - 72);
    // The second run starts where the first ends: two characters of 36 pixels further right.
    EXPECT_FLOAT_EQ(renderer.Calls()[1].anchor.x, 640 - 72 + 72);
    EXPECT_GT(renderer.Calls()[2].anchor.y, renderer.Calls()[0].anchor.y) << "the second line is lower";

    // With rich text off, the tags become ordinary characters and are measured and drawn like the
    // rest.
    text->richText = false;
    scene.Tick(kDt);
    ASSERT_GE(renderer.Calls().size(), 2u);
    EXPECT_EQ(renderer.Calls()[1].text, "<color=red>") << "plain text shows its tags";
}

TEST_F(UITest, ATextIsLaidOutAgainOnlyWhenItsTextSizeOrWidthChanges) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    GameObject* o = scene.CreateObject("Label", canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {2, 2};
    auto* text = o->AddComponent<UIText>();
    text->alignment = TextAlign::Left;
    text->text = "这是<color=red>测试</color>界面 and more";
    scene.Tick(kDt);

    int measured = 0;
    // Laying out needs measuring while drawing a kept layout does not, so the number of calls to
    // this metric shows which of the two happened.
    auto metric = [&](std::string_view t, float size) {
        ++measured;
        return Vec2{RichText::ApproximateWidth(t, size), size};
    };
    DrawList list;
    list.SetTextMeasure(metric);
    NullRenderer drawn;
    // Whether this draw laid the text out; what it drew is in `drawn`.
    auto laidOut = [&] {
        measured = 0;
        list.Clear();
        text->Draw(list, *camera);
        // Starting a new frame drops the calls of the previous draw, so at(0) below belongs to the
        // latest one.
        drawn.BeginFrame({});
        list.Submit(drawn);
        return measured > 0;
    };
    // The tick above already laid the text out, but with another measure; the list's metric is new
    // to the text, so it is laid out once more.
    EXPECT_TRUE(laidOut());
    const float x = drawn.Calls().at(0).anchor.x;
    EXPECT_FALSE(laidOut()) << "nothing changed";
    o->transform().SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(laidOut()) << "moved only";
    // One unit to the right is 72 pixels. The kept layout must therefore be placed at draw time
    // and not store screen positions.
    EXPECT_FLOAT_EQ(drawn.Calls().at(0).anchor.x, x + 72) << "drawn where it now stands";

    text->text = "别的文字";
    EXPECT_TRUE(laidOut());
    EXPECT_EQ(drawn.Calls().at(0).text, "别的文字");
    EXPECT_FALSE(laidOut());
    text->fontSize = 0.25f;
    EXPECT_TRUE(laidOut());
    rect->sizeDelta = {3, 2};
    EXPECT_TRUE(laidOut());
    text->color = {1, 0, 0, 1};
    EXPECT_TRUE(laidOut()) << "the runs carry the colour";
    EXPECT_EQ(drawn.Calls().at(0).color, (Color{1, 0, 0, 1}));
    // Setting the very same function again still counts as a new metric, so setting it before each
    // draw would defeat the kept layout.
    list.SetTextMeasure(metric);
    EXPECT_TRUE(laidOut()) << "a new metric";
    EXPECT_FALSE(laidOut());
}

TEST_F(UITest, PointerEventsGoToTheTopmostElementAndTheUpToWhereTheDownWent) {
    GameObject* low = CanvasObject("LowCanvas", "UI", 1);
    GameObject* high = CanvasObject("HighCanvas", "UI", 2);
    Record(&Element(low, "Under", 0, 0, 4, 4)->gameObject());
    Record(&Element(high, "Over", 1, 0, 2, 2)->gameObject());

    // Over spans x from 0 to 2 and Under from -2 to 2, so 1.5 lies in both and -1.5 in Under
    // alone.
    Mouse(Screen(1.5f, 0), false);  // over both: the higher order wins
    Mouse(Screen(1.5f, 0), true);
    Mouse(Screen(-1.5f, 0), true);  // drag off onto the one below
    Mouse(Screen(-1.5f, 0), false);
    // While the button is held, enter and exit follow the pointer, but the release belongs to the
    // element that took the press. Under is entered and gets neither a down nor an up.
    EXPECT_EQ(journal, (std::vector<std::string>{"Over:enter", "Over:down", "Over:exit", "Under:enter", "Over:up"}));
}

TEST_F(UITest, APressOnAChildReachesItsHandlerAndIsTakenFromTheColliders) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    GameObject* button = scene.CreateObject("Button", canvas);
    button->AddComponent<RectTransform>();
    button->AddComponent<Selectable>();
    Record(button);
    // The button has no image of its own. The label is hit, and the event climbs to the nearest
    // handler above it.
    Element(button, "Label", 0, 0, 1, 1);  // the child is what the pointer hits
    int colliders = 0;
    // This receiver has its turn after the interface, and counts a press when no element took it.
    input.AddReceiver(ReceiverPriority::kColliders, [&](const PointerEvent& e) {
        if (e.phase == PointerPhase::Down) ++colliders;
        return true;
    });

    Mouse(Screen(0, 0), true);
    // A press selects the Selectable that it reached through the label.
    EXPECT_EQ(events->currentSelectedGameObject(), button);
    Mouse(Screen(3, 3), false);
    // The release before this was needed to make it a fresh press.
    Mouse(Screen(3, 3), true);  // beside every element: the colliders' turn
    // A count of one shows that the press on the button did not get through as well.
    EXPECT_EQ(colliders, 1);
    // Pressing beside every element also clears the selection.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // Selected again by hand because the press beside the button cleared it; Submit() goes to the
    // selected object.
    events->SetSelectedGameObject(button);
    events->Submit();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Button:enter", "Button:down", "Button:exit", "Button:up", "Button:submit"}));
}

TEST_F(UITest, HiddenUntargetedAndPassThroughElementsAreNotHit) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    Image* under = Element(canvas, "Under", 0, 0, 2, 2);
    Image* hidden = Element(canvas, "Hidden", 0, 0, 2, 2);
    hidden->gameObject().SetActive(false);
    Image* untargeted = Element(canvas, "Untargeted", 0, 0, 2, 2);
    untargeted->raycastTarget = false;
    Image* through = Element(canvas, "Through", 0, 0, 2, 2);
    through->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The four images cover the same spot, and later siblings lie on top. Each of the upper three
    // is passed over for a different reason (inactive, not a target, a group that lets rays
    // through), which leaves the first.
    EXPECT_EQ(events->RaycastTopmost(Screen(0, 0)), under);
    EXPECT_EQ(events->RaycastTopmost(Screen(5, 0)), nullptr);
}

TEST_F(UITest, FingersPressLikeTheMouseAndLeaveWhenLifted) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    Record(&Element(canvas, "Pad", 0, 0, 2, 2)->gameObject());
    // Two input frames are queued up front, and each tick below takes one: a finger with id 3
    // touching, then no touches at all.
    script.Push({.touches = {{3, Screen(0, 0)}}});
    script.Push({});
    scene.Tick(kDt);
    scene.Tick(kDt);
    // A lifted finger is nowhere, so the exit follows the up at once. The mouse would still hover
    // over the pad.
    EXPECT_EQ(journal, (std::vector<std::string>{"Pad:enter", "Pad:down", "Pad:up", "Pad:exit"}));
}

TEST_F(UITest, ASliderAnnouncesOnlyRealChanges) {
    GameObject* canvas = CanvasObject("Canvas", "UI", 0);
    Image* track = Element(canvas, "Volume", 0, 0, 4, 1);
    auto* slider = track->gameObject().AddComponent<Slider>();
    GameObject* fill = scene.CreateObject("Fill", &track->gameObject());
    // The slider resizes this rectangle to show its value, so the fill sits under the track as a
    // child.
    slider->fillRect = fill->AddComponent<RectTransform>();
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(7);  // clamped to 1
    slider->SetValue(1);
    slider->SetValueWithoutNotify(0.25f);
    // Five calls give two announcements: the repeated 0.5 changes nothing, 7 is clamped to 1, the
    // following 1 is no change, and the last call is silent by request.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
    // The silent change still moves the fill: 0.25 of a track 4 wide is 1.
    EXPECT_FLOAT_EQ(slider->fillRect->sizeDelta.x, 1) << "a quarter of the track";

    // The track spans x from -2 to 2, so x = 1 is (1 + 2) / 4 = 0.75 of the way.
    Mouse(Screen(1, 0), true);  // three quarters along the track
    EXPECT_EQ(changes.back(), 0.75f);
    // The press keeps hold of the slider outside its rectangle, and the value stops at the end.
    Mouse(Screen(2.5f, 0), true);  // dragged past the end
    EXPECT_EQ(changes.back(), 1);
    Mouse(Screen(2.5f, 0), true);
    // The announced values are 0.5, 1, 0.75 and 1; holding still at the end adds nothing.
    EXPECT_EQ(changes.size(), 4u);

    slider->wholeNumbers = true;
    slider->maxValue = 10;
    slider->SetValue(3.4f);
    // 3.4 becomes the nearest whole number.
    EXPECT_EQ(slider->value(), 3);
}

TEST_F(UITest, ARowLaysItsActiveChildrenOutFromTheLeft) {
    GameObject* row = scene.CreateObject("Row");
    row->AddComponent<RectTransform>()->sizeDelta = {10, 1};
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 0.5f;
    layout->paddingLeft = 1;
    std::vector<GameObject*> cells;
    for (float w : {1.f, 2.f, 1.f}) {
        GameObject* c = scene.CreateObject("Cell", row);
        c->AddComponent<RectTransform>()->sizeDelta = {w, 1};
        cells.push_back(c);
    }
    cells[1]->SetActive(false);
    scene.Tick(kDt);
    // The row is centred on its object, so its left edge is at -5. Padding 1 and half the cell's
    // width of 1 put the cell's centre at -3.5.
    EXPECT_FLOAT_EQ(cells[0]->transform().LocalPosition().x, -5 + 1 + 0.5f);
    // The inactive middle cell takes up neither its width of 2 nor a gap. After the first cell
    // comes one spacing of 0.5, which puts the third cell's centre at -2.
    EXPECT_FLOAT_EQ(cells[2]->transform().LocalPosition().x, -5 + 1 + 1 + 0.5f + 0.5f);
}

}  // namespace
}  // namespace Platform
