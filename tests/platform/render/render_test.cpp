/*
 * Checks a frame's way from scene to screen, mostly without a window. A RenderSystem hooks into a
 * Scene, and on each tick it sorts the drawables, maps them through the main camera and passes
 * them to a backend. NullRenderer records those calls so that the tests can compare order,
 * corners, colours and text with numbers worked out by hand. Further tests load render components
 * from scene files, and the last ones open a real SDL window, skipping themselves where that
 * cannot be done.
 */
#include "platform/assets/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/layers.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/temp_assets.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr float kDt = 1.f / 60;

// The tolerance is a thousandth of a pixel or of a world unit, depending on the caller; what names
// the case in a failure.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The system holds on to the scene and the backend, so both are declared before it and destroyed
// after it. The camera is part of the fixture because a frame without one draws nothing.
struct RenderTest : testing::Test {
    Scene scene;
    NullRenderer backend;
    RenderSystem system{scene, backend};
    Camera* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();

    // A sprite named after its object, so the backend's record says who was drawn.
    SpriteRenderer* AddSprite(const std::string& name, const std::string& layer = "Default", int order = 0,
                              GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Generated(name, SpriteShape::Rectangle);
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    // Each call advances the scene by one frame, so changes made since the last call show up in
    // it. The backend's record covers the latest frame only, and fills and text are left out of
    // the names.
    std::vector<std::string> Drawn() {
        scene.Tick(kDt);
        std::vector<std::string> names;
        for (const auto& call : backend.Calls())
            if (call.kind == NullRenderer::CallKind::Sprite) names.push_back(call.sprite);
        return names;
    }
};

}  // namespace

TEST(SortingLayers, RanksRunBottomToTopAndUnknownNamesDrawAsDefault) {
    struct Case {
        const char* name;
        std::optional<int> found;
        int rank;
    };
    // Names match exactly, including case: "storeUI" is a layer and "StoreUI" is not.
    // "BackGroundUI" and "BackGroudUI" are two different layers, so correcting the spelling of
    // either would move sprites to another rank. Find tells that a name is unknown, while Rank
    // falls back to 1, the rank of Default.
    const Case cases[] = {
        {"BackGroundUI", 0, 0},
        {"Default", 1, 1},
        {"BackGroudUI", 2, 2},
        {"storeUI", 3, 3},
        {"Item", 4, 4},
        {"UI", 5, 5},
        {"Login", 6, 6},
        {"StoreUI", std::nullopt, 1},
        {"backgroundui", std::nullopt, 1},
        {"", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortingLayers::Find(c.name), c.found) << c.name;
        EXPECT_EQ(SortingLayers::Rank(c.name), c.rank) << c.name;
    }
    EXPECT_EQ(SortingLayers::Names().size(), 7u);
}

TEST(RenderSystem, DrawOrderIsLayerRankThenOrderThenHierarchy) {
    // The parent is a path for Scene::Find, so a parent must stand before its children in the
    // list.
    struct SpriteCase {
        const char* name;
        const char* layer;
        int order;
        const char* parent;  // empty: a root
    };
    struct Case {
        const char* what;
        std::vector<SpriteCase> sprites;
        std::vector<std::string> expected;
    };
    // In the first case the ranks are Login 6, Default 1 and storeUI 3, giving low, mid, top
    // whatever the orders say. In the tie case "second" is created before "child", yet "child"
    // draws first because a parent's whole subtree comes before the next sibling.
    const Case cases[] = {
        {"layer rank beats order and creation",
         {{"top", "Login", -5, ""}, {"low", "Default", 100, ""}, {"mid", "storeUI", 0, ""}},
         {"low", "mid", "top"}},
        {"the misspelt overlay layer sits above the background layer",
         {{"overlay", "BackGroudUI", 0, ""}, {"backdrop", "BackGroundUI", 0, ""}},
         {"backdrop", "overlay"}},
        {"UI draws above Item", {{"panel", "UI", 0, ""}, {"sword", "Item", 50, ""}}, {"sword", "panel"}},
        {"order within one layer",
         {{"a", "Item", 3, ""}, {"b", "Item", -1, ""}, {"c", "Item", 0, ""}},
         {"b", "c", "a"}},
        {"ties go depth-first through the hierarchy",
         {{"first", "UI", 0, ""},
          {"second", "UI", 0, ""},
          {"child", "UI", 0, "first"},
          {"grandchild", "UI", 0, "first/child"}},
         {"first", "child", "grandchild", "second"}},
        {"a child with a lower order goes under its parent",
         {{"parent", "UI", 1, ""}, {"kid", "UI", 0, "parent"}},
         {"kid", "parent"}},
        {"an unknown layer draws as Default",
         {{"odd", "NoSuchLayer", 0, ""}, {"base", "Default", 1, ""}, {"low", "BackGroundUI", -9, ""}},
         {"low", "odd", "base"}},
        {"the world draws above the main menu's layer",
         {{"world", "Default", -100, ""}, {"menu", "BackGroundUI", 100, ""}},
         {"menu", "world"}},
    };
    // Each case gets its own scene and recorder, so neither objects nor recorded calls carry over.
    for (const Case& c : cases) {
        Scene fresh;
        NullRenderer record;
        RenderSystem draw(fresh, record);
        fresh.CreateObject("Main Camera")->AddComponent<Camera>();
        // Takes in the warning that the unknown layer case causes.
        Log::Capture quiet;
        for (const SpriteCase& s : c.sprites) {
            // An empty string, not a null pointer, marks a root, so the first character is tested.
            GameObject* parent = *s.parent ? fresh.Find(s.parent) : nullptr;
            auto* r = fresh.CreateObject(s.name, parent)->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::Generated(s.name, SpriteShape::Rectangle);
            r->sortingLayerName = s.layer;
            r->sortingOrder = s.order;
        }
        fresh.Tick(kDt);
        std::vector<std::string> drawn;
        for (const auto& call : record.Calls()) drawn.push_back(call.sprite);
        EXPECT_EQ(drawn, c.expected) << c.what;
    }
}

TEST_F(RenderTest, SiblingIndexMovesTheDrawOrder) {
    AddSprite("a");
    SpriteRenderer* b = AddSprite("b");
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a", "b"}));
    // Both sprites share layer and order, so only their place in the hierarchy is left to decide.
    // Index 0 puts b before a.
    b->gameObject().SetSiblingIndex(0);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(RenderTest, UnknownSortingLayerIsReportedOncePerName) {
    Log::Capture log;
    SpriteRenderer* odd = AddSprite("odd", "storeui");
    AddSprite("fine", "storeUI");
    Drawn();
    Drawn();
    // The first count shows that two frames give one warning; the second shows that the correctly
    // spelt "storeUI" added none.
    EXPECT_EQ(log.Count(Log::Level::Warning, "sorting layer \"storeui\""), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "sorting layer"), 1);

    // What has been reported is remembered by name, so the same renderer is reported again when it
    // gets another wrong name.
    odd->sortingLayerName = "Items";
    Drawn();
    EXPECT_EQ(log.Count(Log::Level::Warning, "sorting layer \"Items\""), 1);
}

TEST_F(RenderTest, OnlyEnabledRenderersOnActiveObjectsDraw) {
    AddSprite("shown");
    SpriteRenderer* hidden = AddSprite("hidden");
    SpriteRenderer* parent = AddSprite("parent");
    // This object and its renderer stay switched on; it is hidden only through its inactive
    // parent.
    AddSprite("under", "Default", 0, &parent->gameObject());
    SpriteRenderer* disabled = AddSprite("disabled");
    SpriteRenderer* doomed = AddSprite("doomed");

    hidden->gameObject().SetActive(false);
    parent->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    scene.Destroy(&doomed->gameObject());
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown"}));

    hidden->gameObject().SetActive(true);
    parent->gameObject().SetActive(true);
    disabled->SetEnabled(true);
    // What was switched off returns to its old place in the order, with "under" back by way of its
    // parent. The destroyed object does not return.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"shown", "hidden", "parent", "under", "disabled"}));
}

// A drawable that throws, whatever it throws, is logged through the one failure logger; the rest
// of the frame still draws.
TEST_F(RenderTest, AFailingDrawableIsLoggedAndTheOthersStillDraw) {
    struct Throws : Drawable {
        bool standard = true;
        void Draw(DrawList&, const Camera&) const override {
            if (standard) throw std::runtime_error("no texture");
            // An int is not a std::exception, so catching that type alone would let it escape and
            // end the frame. It carries no message, which is why the log line expected for it has
            // only the object's name.
            throw 7;
        }
    };
    // One sprite stands on each side of the failing objects, so a frame that stopped at the first
    // failure would lack "after".
    AddSprite("before");
    scene.CreateObject("Standard")->AddComponent<Throws>();
    scene.CreateObject("Other")->AddComponent<Throws>()->standard = false;
    AddSprite("after");
    Log::Capture log;
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(log.Count(Log::Level::Error, "drawing Standard failed: no texture"), 1);
    EXPECT_EQ(log.Count(Log::Level::Error, "drawing Other failed"), 1);
    EXPECT_EQ(log.Count(Log::Level::Error, "render"), 0);  // the stage itself did not fail
}

TEST(Camera, MapsWorldToLogicalPixelsAndBack) {
    struct Case {
        const char* what;
        Vec3 eye;
        float orthographicSize;
        Vec3 world;
        Vec2 screen;
    };
    // Pixels per unit are 720 / (2 * orthographicSize): 72 at size 5, 100 at 3.6 and 36 at 10. For
    // the moved camera, x is 640 + (0 - 10) * 36 = 280. For the point (1, 1) at size 5, the screen
    // position is 640 + 72 and 360 - 72.
    const Case cases[] = {
        {"the camera's own spot is the view's centre", {2, -1, -10}, 5, {2, -1, 0}, {640, 360}},
        {"world y up is screen y down", {0, 0, -10}, 5, {1, 1, 0}, {712, 288}},
        {"top-left corner", {0, 0, -10}, 3.6f, {-6.4f, 3.6f, 0}, {0, 0}},
        {"bottom-right corner", {0, 0, -10}, 3.6f, {6.4f, -3.6f, 0}, {1280, 720}},
        {"a moved, wider camera", {10, 0, -10}, 10, {0, 0, 0}, {280, 360}},
        {"z plays no part", {0, 0, -10}, 3.6f, {1, 0, 55}, {740, 360}},
    };
    for (const Case& c : cases) {
        Scene scene;
        GameObject* o = scene.CreateObject("Main Camera");
        o->transform().SetPosition(c.eye);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = c.orthographicSize;
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
        // Only x and y are compared, because a screen point does not keep the depth it came from.
        ExpectNear(cam->ScreenToWorldPoint(c.screen).xy(), c.world.xy(), c.what);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    Scene scene;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    auto* off = scene.CreateObject("Off")->AddComponent<Camera>();
    auto* disabled = scene.CreateObject("Disabled")->AddComponent<Camera>();
    auto* on = scene.CreateObject("On")->AddComponent<Camera>();
    off->gameObject().SetActive(false);
    disabled->SetEnabled(false);
    // The first two are skipped for different reasons: one by its inactive object, the other by
    // its own switch.
    EXPECT_EQ(Camera::Main(scene), on);
    off->gameObject().SetActive(true);
    // The main camera is looked up afresh, so an earlier one takes over as soon as its object is
    // active again.
    EXPECT_EQ(Camera::Main(scene), off);
}

TEST_F(RenderTest, SpriteCornersFollowTheTransformThroughTheCamera) {
    camera->orthographicSize = 3.6f;  // 100 pixels a unit
    SpriteRenderer* r = AddSprite("card");
    r->size = {1, 0.5f};
    r->color = {1, 0, 0, 0.5f};
    GameObject& o = r->gameObject();
    o.transform().SetPosition({1, 2, 0});
    o.transform().SetLocalScale({2, 2, 1});

    Drawn();
    ASSERT_EQ(backend.Calls().size(), 1u);
    const auto& call = backend.Calls()[0];
    EXPECT_EQ(call.color, (Color{1, 0, 0, 0.5f}));
    // The size (1, 0.5) scaled by 2 is 2 by 1 units, or 200 by 100 pixels, around the centre 640 +
    // 100, 360 - 200 = (740, 160). The corners go clockwise on screen from the top left.
    const Vec2 expected[4] = {{640, 110}, {840, 110}, {840, 210}, {640, 210}};
    for (int i = 0; i < 4; ++i) ExpectNear(call.quad.corners[i], expected[i], "corner " + std::to_string(i));

    o.transform().SetLocalRotation(90);  // counter-clockwise: the top-left corner swings down-left
    Drawn();
    // The top left corner lies at (-1, 0.5) from the centre in world units. A quarter turn makes
    // that (-0.5, -1), which is 50 pixels left and 100 down: (690, 260).
    ExpectNear(backend.Calls()[0].quad.corners[0], {690, 260}, "rotated top-left");
    ExpectNear(backend.Calls()[0].quad.corners[2], {790, 60}, "rotated bottom-right");
}

TEST_F(RenderTest, WithoutASpriteTheRendererFillsItsColour) {
    auto* r = scene.CreateObject("Plain")->AddComponent<SpriteRenderer>();
    r->color = {0.1f, 0.2f, 0.3f, 1};
    camera->backgroundColor = {0, 0, 0.5f, 1};
    scene.Tick(kDt);
    ASSERT_EQ(backend.Calls().size(), 1u);
    // A missing sprite is not an error: the renderer still draws its rectangle, as a plain fill.
    EXPECT_EQ(backend.Calls()[0].kind, NullRenderer::CallKind::Fill);
    EXPECT_EQ(backend.Calls()[0].color, r->color);
    EXPECT_EQ(backend.Background(), camera->backgroundColor);
    // One tick makes exactly one frame, begun and ended once.
    EXPECT_EQ(backend.FramesBegun(), 1);
    EXPECT_EQ(backend.FramesEnded(), 1);
}

// "_FillAmount" of a renderer's own material reaches the backend with the picture; the full
// fill draws as before. Each renderer has its own material.
TEST_F(RenderTest, TheMaterialsFillAmountReachesTheBackend) {
    // The three share layer and order, so they draw in the order of creation, and the indexes into
    // Calls() below rely on that.
    SpriteRenderer* filled = AddSprite("Filled");
    auto* plain = scene.CreateObject("Plain")->AddComponent<SpriteRenderer>();
    SpriteRenderer* full = AddSprite("Full");
    filled->material().SetFloat("_FillAmount", 0.25f);
    plain->material().SetFloat("_FillAmount", 0.5f);
    scene.Tick(kDt);
    ASSERT_EQ(backend.Calls().size(), 3u);
    EXPECT_EQ(backend.Calls()[0].sprite, "Filled");
    EXPECT_EQ(backend.Calls()[0].fill, 0.25f);
    EXPECT_EQ(backend.Calls()[1].kind, NullRenderer::CallKind::Fill);
    EXPECT_EQ(backend.Calls()[1].fill, 0.5f);
    EXPECT_EQ(backend.Calls()[2].fill, 1);
    // Changing the first renderer's material left this one at the full fill of 1, which a material
    // shared between the two would not.
    EXPECT_EQ(full->material().GetFloat("_FillAmount"), 1);
    EXPECT_NE(filled->sharedMaterial(), full->sharedMaterial());

    Log::Capture log;
    // Values above the range are cut to 1. An unknown property is refused with a warning, and
    // reading it afterwards gives 0.
    filled->material().SetFloat("_FillAmount", 7);
    EXPECT_EQ(filled->material().FillAmount(), 1);
    filled->material().SetFloat("_Color", 0.5f);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "material: no property \"_Color\""));
    EXPECT_EQ(filled->material().GetFloat("_Color"), 0);
}

TEST_F(RenderTest, TextMeshDrawsAtItsPositionScaledByTheCamera) {
    camera->orthographicSize = 3.6f;
    GameObject* o = scene.CreateObject("Title");
    o->transform().SetPosition({1, -1, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = "青羽山";
    t->size = 0.5f;
    t->alignment = TextAlign::Left;
    t->color = {1, 1, 0, 1};
    t->sortingLayerName = "UI";
    // Created after the title but on the lower layer Item, so it draws first and the text is the
    // second call.
    AddSprite("under", "Item");

    scene.Tick(kDt);
    ASSERT_EQ(backend.Calls().size(), 2u);
    const auto& call = backend.Calls()[1];
    EXPECT_EQ(call.kind, NullRenderer::CallKind::Text);
    EXPECT_EQ(call.text, "青羽山");
    // At 100 pixels a unit the position (1, -1) becomes (640 + 100, 360 + 100), and the size 0.5
    // becomes 50 pixels.
    ExpectNear(call.anchor, {740, 460}, "anchor");
    EXPECT_FLOAT_EQ(call.style.size, 50);
    EXPECT_EQ(call.style.align, TextAlign::Left);
    EXPECT_EQ(call.style.color, t->color);

    // Empty text makes no call at all, which leaves just the sprite in the record.
    t->text.clear();
    scene.Tick(kDt);
    EXPECT_EQ(backend.Calls().size(), 1u);
}

TEST(RenderSystem, WithoutACameraTheFrameIsBlackAndSaysSoOnce) {
    Scene scene;
    NullRenderer backend;
    RenderSystem system(scene, backend);
    // With a camera this renderer would draw a fill, so an empty record shows that the drawables
    // were passed over.
    scene.CreateObject("Lonely")->AddComponent<SpriteRenderer>();
    Log::Capture log;
    scene.Tick(kDt);
    scene.Tick(kDt);
    // The frames are still begun and ended, so the window is cleared to black and does not keep an
    // old picture.
    EXPECT_EQ(backend.FramesEnded(), 2);
    EXPECT_TRUE(backend.Calls().empty());
    EXPECT_EQ(backend.Background(), (Color{0, 0, 0, 1}));
    EXPECT_EQ(log.Count(Log::Level::Warning, "no active camera"), 1);
}

TEST(RenderSystem, RemovesItsHookWhenDestroyed) {
    Scene scene;
    NullRenderer backend;
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    {
        // The inner scope ends the system's life before the second tick, which must then draw
        // nothing; the count stays at 1.
        RenderSystem system(scene, backend);
        scene.Tick(kDt);
    }
    scene.Tick(kDt);
    EXPECT_EQ(backend.FramesBegun(), 1);

    // A replaced system going away leaves its successor drawing.
    NullRenderer next;
    auto first = std::make_unique<RenderSystem>(scene, backend);
    auto second = std::make_unique<RenderSystem>(scene, next);
    // The older system goes last in, first out of turn: by now the scene draws through the second
    // one, so its destructor may remove only its own hook. Removing whatever is there would leave
    // the scene without drawing.
    first.reset();
    scene.Tick(kDt);
    EXPECT_EQ(next.FramesBegun(), 1);
}

TEST(NullRenderer, MeasuresAsciiAtHalfAndOtherCharactersAtFullSize) {
    NullRenderer r;
    EXPECT_EQ(r.MeasureText("ab", 20), (Vec2{20, 20}));
    // Width counts characters, not bytes: these two take three bytes each in UTF-8 but measure 2 *
    // 20 = 40. Empty text has no width but keeps the line height.
    EXPECT_EQ(r.MeasureText("青羽", 20), (Vec2{40, 20}));
    EXPECT_EQ(r.MeasureText("", 20), (Vec2{0, 20}));
}

namespace {

// Scene files written into a temporary asset folder for the length of a test.
struct SceneFileTest : AssetsTest::TempAssets {};

}  // namespace

TEST_F(SceneFileTest, RenderComponentsReadEveryDataField) {
    // The content is plain text and not a picture, so loading the scene must get by without
    // decoding it.
    Put("Assets/Sprites/leaf.png", "made by our sprite script");
    // Covers both ways to write a colour, a list of numbers and a hex string, and both kinds of
    // sprite address, a file below Assets and a Builtin shape. Alignment is stored as a number,
    // where 2 is Right.
    Put("Assets/Test.scene.json", R"({"objects": [
        {"name": "Main Camera", "components": [
            {"type": "Camera", "fields": {"orthographicSize": 2.5, "backgroundColor": "#102030"}}]},
        {"name": "Leaf", "components": [
            {"type": "SpriteRenderer", "fields": {"color": [1, 0.5, 0.25, 0.75], "size": [2, 3],
             "sprite": "Assets/Sprites/leaf.png", "sortingLayerName": "storeUI", "sortingOrder": -4}}]},
        {"name": "Moon", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": "Builtin/Circle"}}]},
        {"name": "Label", "components": [
            {"type": "TextMesh", "fields": {"text": "金币", "color": "#FFCC00", "size": 0.75, "alignment": 2,
             "sortingLayerName": "UI", "sortingOrder": 7}}]}
    ]})");
    Scene scene;
    ASSERT_TRUE(Assets::LoadScene(scene, "Assets/Test.scene.json"));

    auto* cam = scene.Find("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2.5f);
    EXPECT_EQ(cam->backgroundColor, Color::FromRgba8(0x10, 0x20, 0x30));

    auto* leaf = scene.Find("Leaf")->GetComponent<SpriteRenderer>();
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->color, (Color{1, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(leaf->size, (Vec2{2, 3}));
    ASSERT_NE(leaf->sprite, nullptr);
    EXPECT_EQ(leaf->sprite->Shape(), SpriteShape::Image);
    // The sprite's name is the file name without folder or extension. In the file path, the
    // leading "Assets" of the address stands for the test's temporary folder.
    EXPECT_EQ(leaf->sprite->Name(), "leaf");
    EXPECT_EQ(leaf->sprite->File(), dir_ / "Sprites/leaf.png");
    EXPECT_EQ(leaf->sortingLayerName, "storeUI");
    EXPECT_EQ(leaf->sortingOrder, -4);
    // A Builtin address gives the same sprite as asking for the shape by name in code.
    EXPECT_EQ(scene.Find("Moon")->GetComponent<SpriteRenderer>()->sprite, Sprite::Builtin("Circle"));

    auto* label = scene.Find("Label")->GetComponent<TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "金币");
    EXPECT_EQ(label->color, Color::FromRgba8(0xFF, 0xCC, 0x00));
    EXPECT_FLOAT_EQ(label->size, 0.75f);
    EXPECT_EQ(label->alignment, TextAlign::Right);
    EXPECT_EQ(label->sortingLayerName, "UI");
    EXPECT_EQ(label->sortingOrder, 7);
}

TEST_F(SceneFileTest, AMissingSpriteFailsTheLoadNamingItsAddress) {
    struct Case {
        const char* what;
        const char* sprite;
    };
    const Case cases[] = {
        {"no such PNG", "Assets/Sprites/missing.png"},
        {"no such generated shape", "Builtin/Hexagon"},
    };
    for (const Case& c : cases) {
        // The address is spliced into the JSON as it is, so it must not contain quotes or
        // backslashes.
        Put("Assets/Broken.scene.json", std::string(R"({"objects": [{"name": "A", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": ")") +
                                            c.sprite + R"("}}]}]})");
        Scene scene;
        Log::Capture log;
        EXPECT_FALSE(Assets::LoadScene(scene, "Assets/Broken.scene.json")) << c.what;
        EXPECT_TRUE(log.Contains(Log::Level::Error, c.sprite)) << c.what;
        // The object "A" comes before the failure in the file, yet a failed load must not leave it
        // behind in the scene.
        EXPECT_EQ(scene.ObjectCount(), 0) << c.what;
        // The next case writes other content under the same scene name, so what was loaded is
        // dropped first.
        Assets::UnloadAll();
    }
}

// Needs a display (Xvfb will do); skipped without one.
TEST(SdlRenderer, ScreenshotIsAPngOfTheWholeWindow) {
    const char* display = std::getenv("DISPLAY");
    // A variable that is set but empty counts as no display as well.
    if (!display || !*display) GTEST_SKIP() << "no display";
    std::string error;
    auto renderer = SdlRenderer::Open({}, error);
    // A display that cannot be opened skips the test with the renderer's own reason instead of
    // failing it.
    if (!renderer) GTEST_SKIP() << error;
    EXPECT_TRUE(renderer->HasFont());

    const auto file = TestSupport::UniqueTempPath("render-shot").replace_extension(".png");
    // A file left from an earlier run could otherwise pass the checks on the header below.
    std::filesystem::remove(file);
    // There are three answers: no value while no screenshot has been tried, then true or false for
    // how the writing went.
    EXPECT_FALSE(renderer->ScreenshotWritten().has_value());
    renderer->BeginFrame({0.2f, 0.3f, 0.4f, 1});
    renderer->FillQuad(Quad::FromRect(100, 100, 200, 100), {1, 0, 0, 1});
    renderer->DrawText("青羽山", {640, 360}, {});
    // The request only notes the file. The result is there after EndFrame, so the request has to
    // come before it, within the frame to be kept.
    renderer->RequestScreenshot(file);
    renderer->EndFrame();
    ASSERT_EQ(renderer->ScreenshotWritten(), std::optional<bool>(true));

    // PNG signature, then the IHDR chunk with width and height big-endian.
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width (4) and
    // height (4). That puts the width at offset 16 and the height at 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_EQ(in.gcount(), 24);
    // Byte 0 of the signature is not a letter, so the text starts at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    // The bytes are unsigned so that values from 128 up do not turn negative when shifted. For
    // example 0, 0, 5, 0 gives 5 << 8 = 1280.
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), kLogicalWidth);
    EXPECT_EQ(be32(20), kLogicalHeight);
    std::filesystem::remove(file);

    const Vec2 size = renderer->MeasureText("青羽山", 24);
    // Three full-width characters at size 24 come to about 72. The bounds are loose because the
    // exact size depends on the font installed.
    EXPECT_GT(size.x, 24 * 2);
    EXPECT_GT(size.y, 20);
}

// Needs a display (Xvfb will do); skipped without one.
TEST(SdlRenderer, HugeTextSizesAreCappedNotWrappedRound) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    std::string error;
    auto renderer = SdlRenderer::Open({}, error);
    if (!renderer) GTEST_SKIP() << error;
    // Without a font that has the character, the heights compared below would mean nothing.
    if (!renderer->HasFont()) GTEST_SKIP() << "no CJK font";
    const float large = renderer->MeasureText("青", 400).y;
    EXPECT_GT(large, 300);
    // 3e9 is already above the largest 32-bit int, 2147483647, and a float out of range has no
    // defined conversion to int. Capping keeps such text at least as high as at 400, where a
    // wrapped value could come out tiny or negative.
    for (float size : {3e9f, 1e30f, std::numeric_limits<float>::infinity()})
        EXPECT_GE(renderer->MeasureText("青", size).y, large) << size;
    // Comparisons with NaN are false, so a plain limit check can let it through. It must end up as
    // small text and not at the cap.
    EXPECT_LT(renderer->MeasureText("青", std::numeric_limits<float>::quiet_NaN()).y, 20);
}
