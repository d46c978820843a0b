// Screen points with the origin at the bottom-left, and the virtual-camera rig.
#include "platform/render/camera.hpp"
#include "platform/render/virtual_camera.hpp"

#include <gtest/gtest.h>

namespace Platform {
namespace {

TEST(CameraScreenPoints, TheBottomLeftOriginMapsToTheWorldAndBack) {
    Scene scene;
    GameObject* o = scene.CreateObject("Camera");
    o->transform().SetPosition({1, 2, -10});
    Camera* camera = o->AddComponent<Camera>();  // 10 units high: 72 pixels a unit

    // The conversion flips y against the screen height: 720 - 0 = 720 and 720 - 720 = 0.
    EXPECT_EQ(Camera::ToScreenPoint({0, 0}), (Vec3{0, 720, 0}));  // SDL's top-left
    EXPECT_EQ(Camera::ToScreenPoint({1280, 720}), (Vec3{1280, 0, 0}));
    // The z passed in is a distance from the camera, so the result lies at -10 plus that distance.
    // The top edge is 2 + 5 = 7, and the left edge is 640 / 72 units left of x = 1.
    const Vec3 topLeft = camera->ScreenPointToWorld({0, Camera::ScreenHeight(), camera->nearClipPlane});
    EXPECT_NEAR(topLeft.x, 1 - 1280.f / 144, 1e-4f);
    EXPECT_FLOAT_EQ(topLeft.y, 7);
    EXPECT_FLOAT_EQ(topLeft.z, -10 + camera->nearClipPlane);
    EXPECT_EQ(camera->ScreenPointToWorld({640, 360, 10}), (Vec3{1, 2, 0}));
    // One unit right of and above the camera is 640 + 72 and 360 + 72; z returns the distance, 0 -
    // (-10).
    EXPECT_EQ(camera->WorldToScreenPointBottomLeft({2, 3, 0}), (Vec3{712, 432, 10}));
}

TEST(VirtualCameraRig, TheBrainFollowsConfinesAndShakesTheActiveCamera) {
    Scene scene;
    GameObject* cameraObject = scene.CreateObject("Main");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<VirtualCameraBrain>();
    GameObject* target = scene.CreateObject("Target");
    target->transform().SetPosition({3, 40, 0});
    GameObject* rig = scene.CreateObject("Rig");
    auto* virtualCamera = rig->AddComponent<VirtualCamera>();
    virtualCamera->Follow = &target->transform();
    auto* noise = rig->AddComponent<VirtualCameraNoise>();
    auto* confiner = rig->AddComponent<VirtualCameraConfiner>();
    // The arguments are a centre and a full size, so y may go from -10 to 10 and the target's 40
    // becomes 10. The limit holds the camera's centre, not the edges of its view.
    confiner->Confine({0, 0, 0}, {100, 20, 1});

    scene.Tick(0.1f);
    EXPECT_EQ(cameraObject->transform().Position(), (Vec3{3, 10, -10}));  // y held inside the rectangle
    noise->AmplitudeGain = 0.5f;
    scene.Tick(0.1f);
    // The gain bounds the offset on each axis. The tick before it was set landed on the exact
    // position, so there is no shake by default.
    const Vec3 shaken = cameraObject->transform().Position();
    EXPECT_LE(std::abs(shaken.x - 3), 0.5f);
    EXPECT_LE(std::abs(shaken.y - 10), 0.5f);
    EXPECT_NE(shaken, (Vec3{3, 10, -10}));
}

}  // namespace
}  // namespace Platform
