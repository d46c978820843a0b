// What a panel that is sized at run time needs: a canvas that can be switched off, texts that
// report their size, rectangles fitted to them, backgrounds that follow their parent, outlines.
#include "platform/render/camera.hpp"
#include "support/camera_fixture.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/content_size_fitter.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/outline.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/stretch_to_parent.hpp"
#include "platform/ui/ui_text.hpp"

#include <gtest/gtest.h>

namespace Platform {
namespace {

constexpr float kDt = 1.f / 60;
// Sizes in the tests are in world units and drawing is in pixels. At 72 pixels a unit, a width of
// 2 is 144 pixels and a font size of 0.5 is 36.
constexpr float kPpu = TestSupport::kPixelsPerUnit;

// Members are built in the order they are declared: the render system needs the scene and the
// renderer before it, and the camera and the root are created inside the scene. Keep that order
// when adding members.
struct PanelLayoutTest : testing::Test {
    Scene scene;
    NullRenderer renderer;
    RenderSystem render{scene, renderer};
    Camera* camera = TestSupport::AddCentredCamera(scene);
    // The lambda runs while the fixture is being built and uses `scene` through this, so the root
    // must stay declared below the scene.
    GameObject* root = [this] {
        GameObject* o = scene.CreateObject("Canvas");
        o->AddComponent<Canvas>()->sortingLayerName = "UI";
        return o;
    }();

    // `at` is relative to the parent, and the size is set before any tick runs.
    GameObject* Rect(GameObject* parent, const char* name, Vec2 size, Vec2 at = {0, 0}) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<RectTransform>()->sizeDelta = size;
        return o;
    }
    UIText* Label(Vec2 size, const std::string& text, float fontSize) {
        UIText* label = Rect(root, "Label", size)->AddComponent<UIText>();
        label->fontSize = fontSize;
        label->text = text;
        return label;
    }
};

TEST_F(PanelLayoutTest, ASwitchedOffCanvasDrawsNothingAndTakesNoPointer) {
    GameObject* box = Rect(root, "Box", {2, 2});
    Image* image = box->AddComponent<Image>();
    box->AddComponent<Outline>();
    Label({2, 2}, "字", 0.5f);
    scene.Tick(kDt);
    // Calls() holds the draws of the latest frame, so after each tick the count is that tick's
    // alone.
    EXPECT_EQ(renderer.Calls().size(), 3u) << "outline, image, text";
    // 640, 360 is the middle of the screen, where the box lies.
    EXPECT_TRUE(image->Hit({640, 360}));

    // Just the Canvas component is switched off. The objects below it stay active, so both drawing
    // and hit testing have to look up to their canvas.
    root->GetComponent<Canvas>()->SetEnabled(false);
    scene.Tick(kDt);
    EXPECT_TRUE(renderer.Calls().empty());
    EXPECT_FALSE(image->Hit({640, 360}));

    root->GetComponent<Canvas>()->SetEnabled(true);
    scene.Tick(kDt);
    EXPECT_EQ(renderer.Calls().size(), 3u);
}

TEST_F(PanelLayoutTest, ATextsPreferredSizeCountsItsWrappedLines) {
    // 36 pixels a character, a rectangle 144 pixels wide: four Chinese characters to a line.
    UIText* label = Label({2, 5}, "一二三四五六七八九", 0.5f);
    Vec2 size = label->GetPreferredSize(*camera);
    EXPECT_FLOAT_EQ(size.x, 144 / kPpu);
    // Nine characters at four to a line make lines of 4, 4 and 1, so the height is 3 * 45 = 135
    // pixels.
    EXPECT_FLOAT_EQ(size.y, 3 * 36 * 1.25f / kPpu) << "three lines of 1.25 the font size";

    label->text = "一二\n<color=red>三</color>";
    size = label->GetPreferredSize(*camera);
    // The widest line decides: "一二" is 2 * 36 = 72 pixels, and the tagged line holds a single
    // visible character.
    EXPECT_FLOAT_EQ(size.x, 72 / kPpu) << "tags take no room";
    EXPECT_FLOAT_EQ(size.y, 2 * 36 * 1.25f / kPpu);

    label->enableWordWrapping = false;
    label->text = "一二三四五六七八九";
    // With wrapping off, the text measures 324 pixels, although its rectangle is 144 wide; the
    // rectangle does not cap the size.
    EXPECT_FLOAT_EQ(label->GetPreferredSize(*camera).x, 9 * 36 / kPpu);

    // Sizes are before the object's scale, as the rectangle's are.
    label->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
    // Wrapping is still off, so this is one line: 45 pixels, and not half of that despite the
    // scale.
    EXPECT_FLOAT_EQ(label->GetPreferredSize(*camera).y, 36 * 1.25f / kPpu);

    label->text.clear();
    EXPECT_EQ(label->GetPreferredSize(*camera), (Vec2{0, 0}));
}

TEST_F(PanelLayoutTest, AFitterGivesItsRectangleTheTextsSizeOnTheAxesItFits) {
    UIText* label = Label({2, 5}, "一二三四五六七八九", 0.5f);
    auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    auto* rect = label->gameObject().GetComponent<RectTransform>();
    scene.Tick(kDt);
    // A tick does not run the fitter; the size changes when SetLayout is called.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 5) << "nothing fits on its own";

    fitter->SetLayout(*camera);
    // With the fitter's settings untouched, the width is left alone and the height alone follows
    // the text.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 2);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 3 * 36 * 1.25f / kPpu);

    // A measure of the backend's own: twice as wide characters, twice the lines.
    fitter->SetLayout(*camera,
                      [](std::string_view text, float size) { return 2 * RichText::ApproximateWidth(text, size); });
    // At 72 pixels a character two fit on a line of 144, so nine characters take five lines.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 5 * 36 * 1.25f / kPpu);
}

TEST_F(PanelLayoutTest, ABackgroundCoversItsParentAsTheParentChanges) {
    GameObject* panel = Rect(root, "Panel", {4, 2}, {1, 3});
    // With the pivot at the top, the panel reaches down from y = 3 to y = 1 and its centre is at y
    // = 2, not at its own position.
    panel->GetComponent<RectTransform>()->pivot = {0.5f, 1};  // hangs from its top edge
    GameObject* bg = Rect(panel, "BG", {1, 1});
    bg->AddComponent<StretchToParent>()->padding = {0.25f, 0.5f};
    scene.Tick(kDt);
    auto* rect = bg->GetComponent<RectTransform>();
    // Padding is added on both sides of an axis: 4 + 2 * 0.25 = 4.5 and 2 + 2 * 0.5 = 3.
    EXPECT_EQ(rect->sizeDelta, (Vec2{4.5f, 3}));
    EXPECT_EQ(bg->transform().Position(), (Vec3{1, 2, 0})) << "centred on the parent's rectangle";

    panel->GetComponent<RectTransform>()->sizeDelta = {2, 4};
    scene.Tick(kDt);
    EXPECT_EQ(rect->sizeDelta, (Vec2{2.5f, 5}));
    // The panel now reaches from y = 3 down to y = -1, so the centre moves to y = 1 although the
    // panel itself stayed in place.
    EXPECT_EQ(bg->transform().Position(), (Vec3{1, 1, 0}));
}

TEST_F(PanelLayoutTest, AnOutlineIsTheImageGrownAndTintedBehindIt) {
    GameObject* frame = Rect(root, "Frame", {2, 1});
    auto* outline = frame->AddComponent<Outline>();
    outline->effectColor = {1, 0, 0, 0.5f};
    outline->effectDistance = {0.5f, 0.25f};
    frame->AddComponent<Image>()->color = {0, 0, 1, 1};
    scene.Tick(kDt);
    ASSERT_EQ(renderer.Calls().size(), 2u);
    // Calls are in drawing order, so the outline comes first to lie behind the image, and it has
    // its own colour in place of the image's blue.
    EXPECT_EQ(renderer.Calls()[0].color, (Color{1, 0, 0, 0.5f}));
    // The distance is added on each side: 36 pixels left and right and 18 above and below turn 144
    // x 72 into 216 x 108 about the same centre.
    EXPECT_EQ(renderer.Calls()[0].quad, Quad::FromRect(640 - 108, 360 - 54, 216, 108));
    EXPECT_EQ(renderer.Calls()[1].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(renderer.Calls()[1].quad, Quad::FromRect(640 - 72, 360 - 36, 144, 72));

    // The outline component stays enabled here; it depends on the image being drawn.
    frame->GetComponent<Image>()->SetEnabled(false);
    scene.Tick(kDt);
    EXPECT_TRUE(renderer.Calls().empty()) << "no image, no outline";
}

}  // namespace
}  // namespace Platform
