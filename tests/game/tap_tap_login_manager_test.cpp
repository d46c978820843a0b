/*
 * Checks how saves and queries of round snapshots go through the login manager to a cloud service
 * and how their errors end. Most tests plug in a fake service whose next answers can be failed or
 * delayed, and read its stored objects directly; the last two use the local store on disk.
 * Requests are answered while the scene ticks, so a test ticks before it looks at a result. A
 * failed save shows only in the log, while a failed query also answers the text NOT.
 */
#include "game/tap_tap_login_manager.hpp"

#include "platform/cloud/fake_cloud_service.hpp"
#include "platform/cloud/local_profile.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "support/env_guard.hpp"
#include "support/temp_path.hpp"
#include "support/tick_until_done.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;

class TapTapLoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the data directory at this test's own temporary folder, so a local store opened
        // by default lands there and TearDown removes it.
        env.Set("QUILLMOOR_DATA_DIR", dataDir.c_str());
        manager->UseCloud(cloud);
        manager->tdsUser = kSignedIn;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(1.f / 60);
    }

    const Platform::Cloud::CloudUser kSignedIn{"5a5a5a5a5a5a5a5a5a5a5a5a", "签到者"};
    std::filesystem::path dataDir = TestSupport::UniqueTempPath("taptap");
    TestSupport::EnvGuard env;
    Platform::Log::Capture log;
    Platform::Scene scene;
    // The initialisers run in the order of declaration, so scene has to stand above manager.
    TapTapLoginManager* manager = scene.CreateObject("TapTapLoginManager")->AddComponent<TapTapLoginManager>();
    // Shared with the manager, so the test can script failures and read the stored objects of the
    // very service the manager uses.
    std::shared_ptr<Platform::Cloud::FakeCloudService> cloud = std::make_shared<Platform::Cloud::FakeCloudService>();
};

TEST_F(TapTapLoginManagerTest, EverySaveAddsAnObjectOwnedByTheSignedInUser) {
    manager->SaveData(35, 2, "Zmlyc3Q=");
    manager->SaveData(35, 2, "c2Vjb25k");
    Tick();
    // Rank, round and user are the same in both saves and only the data differs, so a store keyed
    // by these would end with one object.
    ASSERT_EQ(cloud->Objects().size(), 2u) << "a second battle start of the round replaces nothing";
    const auto& first = cloud->Objects()[0];
    EXPECT_EQ(first.Rank, 35);
    EXPECT_EQ(first.data, "Zmlyc3Q=");
    EXPECT_EQ(first.Round, 2);
    EXPECT_EQ(first.tdsUser.objectId, kSignedIn.objectId);
    EXPECT_EQ(first.tdsUser.nickname, kSignedIn.nickname);
    EXPECT_FALSE(log.Contains(Level::Error, ""));

    // Nobody signed in: nothing is saved under nobody's name.
    manager->tdsUser.reset();
    manager->SaveData(35, 3, "dGhpcmQ=");
    Tick();
    EXPECT_EQ(cloud->Objects().size(), 2u);
    EXPECT_TRUE(log.Contains(Level::Error, "SaveData failed: no user is signed in"));
}

TEST_F(TapTapLoginManagerTest, AFailedSaveIsOnlyLogged) {
    cloud->FailNext({503, "the service is away"});
    manager->SaveData(0, 1, "eA==");
    Tick();
    EXPECT_TRUE(log.Contains(Level::Error, "SaveData failed: the service is away"));
    EXPECT_TRUE(cloud->Objects().empty());
}

TEST_F(TapTapLoginManagerTest, TheQueryAnswersTheRoundsDataOnceTheServiceAnswers) {
    cloud->Objects().push_back({0, "b3RoZXI=", 3, {"someone", ""}});
    // The answer is held back for three ticks: after two the task is still open, and the third
    // completes it.
    cloud->HoldNext(3);
    Platform::Task<std::string> answer = manager->GetGameData(10, 10, 3);
    Tick(2);
    EXPECT_FALSE(answer.IsDone());
    Tick();
    ASSERT_TRUE(answer.IsDone());
    EXPECT_EQ(answer.Result(), "b3RoZXI=");
}

TEST_F(TapTapLoginManagerTest, EveryQueryErrorBecomesNotWithItsMessageLogged) {
    const struct {
        const char* what;
        bool fail;
        const char* logged;
    } cases[] = {
        {"a round without snapshots", false, "Error fetching game data: no RankData object for Round 4"},
        {"a service error", true, "Error fetching game data: timed out"},
    };
    for (const auto& c : cases) {
        // Both cases answer the same NOT, so the log line alone tells them apart and has to be
        // counted afresh for each.
        log.Clear();
        if (c.fail) cloud->FailNext({408, "timed out"});
        Platform::Task<std::string> answer = manager->GetGameData(0, 10, 4);
        Tick();
        ASSERT_TRUE(answer.IsDone()) << c.what;
        EXPECT_EQ(answer.Result(), "NOT") << c.what;
        EXPECT_EQ(log.Count(Level::Error, c.logged), 1) << c.what;
    }
}

TEST_F(TapTapLoginManagerTest, AStoreThatCannotBeOpenedAnswersNot) {
    // A directory stands where the database file would go, so opening the store fails.
    std::filesystem::create_directories(dataDir / "in-the-way.db");
    manager->OpenLocalCloud(dataDir / "in-the-way.db");
    manager->SaveData(0, 1, "eA==");
    Platform::Task<std::string> answer = manager->GetGameData(0, 10, 1);
    // The worker runs beside the scene, so a fixed number of ticks would not do; the scene is
    // ticked until the task is done.
    ASSERT_GT(TestSupport::TickUntilDone(scene, answer), 0) << "the local store answers from its worker";
    EXPECT_EQ(answer.Result(), "NOT");
    EXPECT_TRUE(log.Contains(Level::Error, "SaveData failed"));
    EXPECT_TRUE(log.Contains(Level::Error, "Error fetching game data: "));
}

TEST_F(TapTapLoginManagerTest, TheLocalStoreIsTheDefaultAndItsSaveIsVisibleToTheNextQuery) {
    // With no service given, the manager falls back to the local store in its default file.
    manager->UseCloud(nullptr);
    manager->SeedSnapshots = nullptr;  // a round with a ghost could answer the ghost
    manager->SaveData(0, 6, "bWluZQ==");
    // Asked straight after the save with no tick between them, so the store has to handle the two
    // in the order they were made.
    Platform::Task<std::string> answer = manager->GetGameData(0, 10, 6);
    ASSERT_GT(TestSupport::TickUntilDone(scene, answer), 0);
    EXPECT_EQ(answer.Result(), "bWluZQ==");
    EXPECT_TRUE(std::filesystem::exists(Platform::Cloud::LocalCloudService::DefaultFile()));
}

}  // namespace
}  // namespace Velk::Engine
