// The camera manager: the main camera, aiming and confining, and the shake's gain over time.
#include "platform/physics/box_collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/virtual_camera.hpp"
#include "toolkit/camera_manager.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace Velk::Tool {
namespace {

// Members are built in the order they are declared, so the scene must stay first and the main
// camera comes before the manager. No brain is added here: a shake needs one, so the shake tests
// add it themselves and the last test can begin without.
struct CameraManagerTest : testing::Test {
    Platform::Scene scene;
    Platform::GameObject* main = scene.CreateObject("Main Camera");
    Platform::Camera* camera = main->AddComponent<Platform::Camera>();
    Platform::GameObject* rig = scene.CreateObject("Rig");
    Platform::VirtualCamera* virtualCamera = rig->AddComponent<Platform::VirtualCamera>();
    Platform::VirtualCameraNoise* noise = rig->AddComponent<Platform::VirtualCameraNoise>();
    CameraManager* cameras = scene.CreateObject("Cameras")->AddComponent<CameraManager>();

    void Step(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(seconds);
    }
    // The expected easing: 0 at t = 0, one half at t = 0.5 and 1 at t = 1, slow at both ends. At t
    // = 0.25 it gives (1 - 0.7071) / 2, about 0.146.
    static float InOutSine(float t) { return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2; }
};

TEST_F(CameraManagerTest, TheMainCameraIsTheScenesUnlessSetAndAimingReachesTheVirtualCamera) {
    EXPECT_EQ(cameras->Main_Camera.Get(), camera);
    Platform::Camera* other = scene.CreateObject("Other")->AddComponent<Platform::Camera>();
    cameras->Init(*other);
    EXPECT_EQ(cameras->Main_Camera.Get(), other);

    // Set by hand, because there is no brain in this test from which the manager could take the
    // active camera.
    cameras->virtualCamera = virtualCamera;
    Platform::GameObject* target = scene.CreateObject("Target");
    cameras->SetCameraAim(&target->transform(), &main->transform());
    EXPECT_EQ(virtualCamera->Follow.Get(), &target->transform());
    EXPECT_EQ(virtualCamera->LookAt.Get(), &main->transform());

    auto* confiner = rig->AddComponent<Platform::VirtualCameraConfiner>();
    auto* box = scene.CreateObject("Box")->AddComponent<Platform::BoxCollider>();
    box->transform().SetPosition({2, 3, 0});
    box->size = {8, 6, 1};
    // The confiner was not handed to the manager: the call finds it, switches it on and copies the
    // box's x and y position and size into it, leaving z out.
    cameras->SetBoxCollider(*box);
    EXPECT_EQ(cameras->virtualCameraConfiner.Get(), confiner);
    EXPECT_TRUE(confiner->confined);
    EXPECT_EQ(confiner->center, (Platform::Vec2{2, 3}));
    EXPECT_EQ(confiner->size, (Platform::Vec2{8, 6}));
}

TEST_F(CameraManagerTest, AShakeRisesToItsIntensityThenDropsToZero) {
    main->AddComponent<Platform::VirtualCameraBrain>();
    cameras->Shake(2, 0.5f);
    // The camera and its noise are already filled in when Shake returns, before a frame has run.
    EXPECT_EQ(cameras->virtualCamera.Get(), virtualCamera);
    EXPECT_EQ(cameras->virtualCameraNoise.Get(), noise);
    Step(0.125f, 1);
    // One frame is a quarter of the 0.5 s, so the gain is about 2 x 0.146 = 0.29; after three
    // frames it is about 2 x 0.854 = 1.71.
    EXPECT_NEAR(noise->AmplitudeGain, 2 * InOutSine(0.25f), 1e-4f);
    Step(0.125f, 2);
    EXPECT_NEAR(noise->AmplitudeGain, 2 * InOutSine(0.75f), 1e-4f);
    Step(0.125f, 1);
    EXPECT_EQ(noise->AmplitudeGain, 0);  // the end sets 0 at once
}

TEST_F(CameraManagerTest, ASecondShakeGoesOnFromTheCurrentGainAndTheFirstNeverEnds) {
    main->AddComponent<Platform::VirtualCameraBrain>();
    cameras->Shake(2, 0.5f);
    Step(0.125f, 2);
    // Two frames are half of the first shake, where the easing is one half: 2 x 0.5 = 1.
    const float reached = noise->AmplitudeGain;
    ASSERT_NEAR(reached, 1, 1e-4f);
    cameras->Shake(3, 1);
    Step(0.125f, 4);  // the first shake's end would have come here
    // Half of the second shake's 1 s has passed, so the gain is 1 + (3 - 1) x 0.5 = 2. Had the
    // first shake's end still run, it would have set the gain to 0 on the way.
    EXPECT_NEAR(noise->AmplitudeGain, reached + (3 - reached) * InOutSine(0.5f), 1e-4f);
    Step(0.125f, 4);
    EXPECT_EQ(noise->AmplitudeGain, 0);
}

TEST_F(CameraManagerTest, WithoutABrainOrWithAnotherKindOfCameraNothingShakes) {
    cameras->Shake(2, 0.5f);
    cameras->Shake(2, 0.5f);
    Step(0.1f, 3);
    EXPECT_EQ(noise->AmplitudeGain, 0);
    EXPECT_EQ(cameras->virtualCameraNoise.Get(), nullptr);

    // A brain whose active camera is of another kind: the virtual camera is cleared.
    struct OtherKind : Platform::VirtualCameraBase {};
    main->AddComponent<Platform::VirtualCameraBrain>();
    cameras->virtualCamera = virtualCamera;
    // Disabled so that the other kind of camera added next is the one the brain finds active. The
    // field was set by hand just before, to show that Shake clears a camera it held already.
    virtualCamera->SetEnabled(false);
    scene.CreateObject("Other")->AddComponent<OtherKind>();
    cameras->Shake(2, 0.5f);
    EXPECT_EQ(cameras->virtualCamera.Get(), nullptr);
    Step(0.1f, 3);
    EXPECT_EQ(noise->AmplitudeGain, 0);
}

}  // namespace
}  // namespace Velk::Tool
