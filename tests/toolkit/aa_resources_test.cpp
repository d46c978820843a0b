/*
 * Loads, instantiates and releases assets by address through AAResources and checks the pointers,
 * handles and log lines that come back. Most tests run on the source tree's own assets; the scene
 * test writes its file into a scratch folder instead. Both fixtures set the asset folder first and
 * then unload, since loaded assets outlive a single test and pointer comparisons need a fresh
 * start. A template is shared between loads, while instantiating makes a separate copy in a scene,
 * so the tests that instantiate make a Scene first.
 */
#include "toolkit/aa_resources.hpp"

#include "support/temp_assets.hpp"
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

using namespace Platform;
using Velk::Tool::AAResources;
using Velk::Tool::LoadSceneMode;

namespace {

// The tests rely on this template's content: a root named "Plain" at local (1, 2, 0) with a child
// "Inner" that is switched off.
constexpr const char* kPlain = "Assets/Tests/Plain.prefab";  // shipped under assets/

class ShippedTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // A null value selects the source tree's assets. The unload comes after it, so that what
        // is loaded next is read from that folder.
        env_.Set("QUILLMOOR_ASSET_DIR", nullptr);
        Assets::UnloadAll();
    }
    void TearDown() override {
        // What this test loaded is dropped before the folder setting goes back, so that no
        // template from here is met under another folder.
        Assets::UnloadAll();
        env_.Restore();
    }
    TestSupport::EnvGuard env_;
};

class AAResourcesTest : public AssetsTest::TempAssets {};

}  // namespace

TEST_F(ShippedTemplates, KnownAddressLoadsTheSameTemplateEveryTime) {
    GameObject* t = AAResources::LoadAsset<GameObject>(kPlain);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Plain");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(AAResources::LoadAsset<GameObject>(kPlain), t);
    // The handle is complete as soon as the call returns: no scene is ticked here, and the result
    // is the very pointer the direct load gave.
    auto h = AAResources::LoadAssetAsync<GameObject>(kPlain);
    EXPECT_TRUE(h.IsValid());
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(h.Succeeded());
    EXPECT_EQ(h.Result(), t);
}

TEST_F(ShippedTemplates, UnknownAddressIsNoneWithoutAnException) {
    Log::Capture log;
    GameObject* t = nullptr;
    EXPECT_NO_THROW(t = AAResources::LoadAsset<GameObject>("Assets/Quillmoor/Res/Prefab/UI/NoSuch.prefab"));
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(AAResources::LoadAsset<Assets::TextAsset>("Assets/NoSuch.txt"), nullptr);
    auto h = AAResources::LoadAssetAsync<GameObject>("Assets/NoSuch.prefab");
    // A failed load still gives a finished handle; callers tell the failure by Succeeded() and the
    // null result, not by waiting or catching.
    EXPECT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_EQ(h.Result(), nullptr);
}

TEST_F(ShippedTemplates, TextAssetsLoadToo) {
    auto t = AAResources::LoadAsset<Assets::TextAsset>("Assets/Config/Resources/ItemCfg.txt");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->text.empty());
    EXPECT_EQ(AAResources::LoadAsset<Assets::TextAsset>("Assets/Config/Resources/ItemCfg.txt"), t);
}

TEST_F(ShippedTemplates, InstantiatePlacesTheCopyLocallyUnderTheParent) {
    Scene scene;
    GameObject* ui = scene.CreateObject("UI");
    // The parent is moved off the origin so that local and world placement differ: the copy keeps
    // the template's local (1, 2, 0) and so lands at 10 + 1 = 11 in x.
    ui->transform().SetLocalPosition({10, 0, 0});
    GameObject* copy = AAResources::Instantiate(kPlain, &ui->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->scene(), &scene);
    EXPECT_EQ(copy->Parent(), ui);
    EXPECT_EQ(copy->transform().LocalPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(copy->transform().Position(), (Vec3{11, 2, 0}));
    ASSERT_NE(copy->Find("Inner"), nullptr);
    EXPECT_FALSE(copy->Find("Inner")->activeSelf());
    // The copy must be an object of its own; changing or destroying it must not touch the shared
    // template.
    EXPECT_NE(copy, AAResources::LoadAsset<GameObject>(kPlain));

    // Without a parent: at the root of the current scene.
    GameObject* root = AAResources::Instantiate(kPlain);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(&root->scene(), Scene::Current());
    EXPECT_EQ(root->Parent(), nullptr);
}

TEST_F(ShippedTemplates, InstantiateThatCannotStartLogsOneInfoLine) {
    Scene scene;
    Log::Capture log;
    EXPECT_EQ(AAResources::Instantiate("Assets/NoSuch.prefab", nullptr), nullptr);
    // An empty search text matches each line of the level, so this pair of counts says that one
    // info line was written and that it is the expected one.
    EXPECT_EQ(log.Count(Log::Level::Info, ""), 1);
    EXPECT_EQ(log.Count(Log::Level::Info, "no template at Assets/NoSuch.prefab"), 1);
    log.Clear();
    auto h = AAResources::InstantiateAsync("Assets/NoSuch.prefab", nullptr);
    // Here no valid handle comes back at all, unlike LoadAssetAsync, which reports a missing
    // address through a handle that is done but not succeeded.
    EXPECT_FALSE(h.IsValid());
    EXPECT_EQ(h.Result(), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Info, ""), 1);
}

TEST_F(ShippedTemplates, ReleaseKeepsAndReleaseInstanceDestroys) {
    Scene scene;
    GameObject* t = AAResources::LoadAsset<GameObject>(kPlain);
    Log::Capture log;
    AAResources::Release(t);
    EXPECT_TRUE(log.Contains(Log::Level::Info, std::string("kept")));
    EXPECT_TRUE(log.Contains(Log::Level::Info, kPlain));
    // Release leaves the template loaded, so pointers held elsewhere stay good and the next load
    // returns the same one.
    EXPECT_EQ(AAResources::LoadAsset<GameObject>(kPlain), t);
    auto text = AAResources::LoadAsset<Assets::TextAsset>("Assets/Tests/README.md");
    ASSERT_NE(text, nullptr);
    AAResources::Release(text);
    EXPECT_TRUE(log.Contains(Log::Level::Info, "Assets/Tests/README.md is kept"));
    EXPECT_EQ(AAResources::LoadAsset<Assets::TextAsset>("Assets/Tests/README.md"), text);

    GameObject* copy = AAResources::Instantiate(kPlain);
    // The Ref turns false once the object is destroyed, so it can be tested after the tick, when
    // the raw pointer may no longer be used.
    Ref<GameObject> ref(copy);
    EXPECT_TRUE(AAResources::ReleaseInstance(copy));
    EXPECT_TRUE(ref);  // Destroy takes effect at the end of the frame
    scene.Tick(1.f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(AAResources::ReleaseInstance(nullptr));
}

TEST_F(AAResourcesTest, LoadSceneAsyncAddsButCannotReplace) {
    Put("Assets/Scenes/Extra.scene.json", std::string(R"({"objects": [{"name": "Extra"}]})"));
    Scene scene;
    scene.CreateObject("Existing");
    Log::Capture log;
    // Single mode would replace the running scene. It is refused with a finished, failed handle
    // and a warning, and the one root object made above stays.
    auto replaced = AAResources::LoadSceneAsync("Assets/Scenes/Extra.scene.json", LoadSceneMode::Single);
    EXPECT_TRUE(replaced.IsDone());
    EXPECT_FALSE(replaced.Succeeded());
    EXPECT_EQ(replaced.Result(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "cannot be replaced"));
    EXPECT_EQ(scene.Roots().size(), 1u);

    auto added = AAResources::LoadSceneAsync("Assets/Scenes/Extra.scene.json", LoadSceneMode::Additive);
    EXPECT_TRUE(added.Succeeded());
    // Additive loading puts the file's objects into the current scene, so the result is that same
    // scene and not a new one.
    EXPECT_EQ(added.Result(), &scene);
    EXPECT_NE(scene.Find("Existing"), nullptr);
    EXPECT_NE(scene.Find("Extra"), nullptr);
}
