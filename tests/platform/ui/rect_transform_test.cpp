/*
 * Checks a rectangle component in two ways: as data that is loaded from a template, copied into a
 * scene and written out again, and as geometry that answers which points it contains and where its
 * corners fall on screen. Pivot and scale both enter the geometry, so the sample rectangle uses a
 * corner pivot and a scale of 2.
 */
#include "platform/ui/rect_transform.hpp"

#include "platform/assets/assets.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "support/temp_assets.hpp"

#include <gtest/gtest.h>

namespace Platform {
namespace {

class RectTransformTest : public AssetsTest::TempAssets {};

// The rectangle is an ordinary registered component: templates read, copy and write it.
TEST_F(RectTransformTest, TravelsThroughTemplatesLikeAnyComponent) {
    // Gives size and pivot values for the rectangle on a nested child, so the fields must survive
    // both the copy and the walk through the children.
    Put("Assets/Tests/Panel.prefab", R"({"name": "Panel", "children": [{"name": "Button",
        "transform": {"position": [1, 2, 0]},
        "components": [{"type": "RectTransform", "fields": {"sizeDelta": [4, 1.5], "pivot": [0, 1]}}]}]})");
    const GameObject* prefab = Assets::LoadTemplate("Assets/Tests/Panel.prefab");
    ASSERT_NE(prefab, nullptr);
    Scene scene;
    GameObject* copy = Assets::Instantiate(*prefab, scene);
    ASSERT_NE(copy, nullptr);
    auto* rect = copy->Find("Button")->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta, (Vec2{4, 1.5f}));
    EXPECT_EQ(rect->pivot, (Vec2{0, 1}));
    const Json written = Assets::Write(*copy);
    // Written from the copy in the scene, not from the template, so the size has passed through
    // loading, copying and writing.
    EXPECT_EQ(written["children"][0]["components"][0]["fields"]["sizeDelta"], Json::array({4, 1.5}));
}

TEST(RectTransform, ContainsPointsOfItsPlacedRectangle) {
    Scene scene;
    GameObject* o = scene.CreateObject("Box");
    o->transform().SetLocalPosition({10, 0, 0});
    o->transform().SetLocalScale({2, 2, 1});
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {2, 1};
    rect->pivot = {0, 0};  // the rectangle grows right and up from the object: x 10..14, y 0..2
    struct Case {
        Vec3 at;
        bool inside;
    };
    // The points lie just inside or just outside the edges. An unscaled 2 x 1 rectangle would
    // wrongly refuse 13.9, 1.9.
    for (const Case c : {Case{{10, 0, 0}, true}, Case{{13.9f, 1.9f, 0}, true}, Case{{9.9f, 1, 0}, false},
                         Case{{12, 2.1f, 0}, false}, Case{{14.1f, 1, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(rect->Contains(c.at), c.inside);
    }
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    // Moved to x = 10 so that the rectangle's pivot falls in the middle of the view.
    camera->transform().SetLocalPosition({10, 0, -10});
    const Quad q = rect->ScreenQuad(*camera);
    EXPECT_EQ(q.corners[3], (Vec2{640, 360})) << "bottom-left corner on the pivot, at the view's centre";
    // Corner 1 is the top right: 4 units right and 2 up at 72 pixels each. Screen y grows
    // downwards, so going up subtracts and gives 928, 216.
    EXPECT_EQ(q.corners[1], (Vec2{640 + 4 * 72.f, 360 - 2 * 72.f}));
}

}  // namespace
}  // namespace Platform
