#include "platform/cloud/local_cloud_service.hpp"

#include "platform/cloud/local_profile.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace Platform::Cloud {
namespace {

using Result = CloudResult<std::string>;

class LocalCloudServiceTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// Ticks until the answer is there (at most a few frames) and hands it over.
    Result Await(Task<Result> task) {
        for (int i = 0; i < 5 && !task.IsDone(); ++i) scene.Tick(1.f / 60);
        EXPECT_TRUE(task.IsDone());
        return task.Result().value_or(Result::Failure(-1, "no answer"));
    }

    std::filesystem::path folder = TestSupport::UniqueTempPath("cloud");
    std::filesystem::path file = folder / "shared" / "cloud.db";
    Scene scene;
    Log::Capture log;
};

TEST_F(LocalCloudServiceTest, TwoProfilesShareSnapshotsThroughOneFile) {
    const CloudUser alice = LoadOrCreateLocalProfile(folder / "alice");
    const CloudUser bob = LoadOrCreateLocalProfile(folder / "bob");
    ASSERT_NE(alice.objectId, bob.objectId);

    LocalCloudService first(file);
    ASSERT_TRUE(first.IsOpen());
    Task<Result> saved = first.SaveRankData({7, "QUxJQ0U=", 3, {alice.objectId, "Alice"}});
    EXPECT_FALSE(saved.IsDone()) << "answers come on a later frame";
    scene.Tick(1.f / 60);
    ASSERT_TRUE(saved.IsDone());
    EXPECT_TRUE(saved.Result()->Ok());

    LocalCloudService second(file);
    EXPECT_EQ(Await(second.FirstRankDataOfRound(3)).value, "QUxJQ0U=");
    EXPECT_TRUE(Await(second.SaveRankData({0, "Qk9C", 4, {bob.objectId, "Bob"}})).Ok());
    EXPECT_EQ(Await(first.FirstRankDataOfRound(4)).value, "Qk9C");

    const auto users = first.Users();
    ASSERT_EQ(users.size(), 2u);
    EXPECT_TRUE((users[0] == std::tuple{alice.objectId, "Alice", false}) ||
                (users[1] == std::tuple{alice.objectId, "Alice", false}));
}

TEST_F(LocalCloudServiceTest, ASaveStartedBeforeAQueryIsVisibleToItAndAnswersComeInCallOrder) {
    LocalCloudService cloud(file);
    std::vector<std::string> order;
    auto note = [&](std::string what, Task<Result> t) -> Task<> {
        Result r = co_await t;
        order.push_back(what + (r.Ok() ? " " + *r.value : " error"));
    };
    note("save", cloud.SaveRankData({1, "U0VMRg==", 2, {"u", ""}})).Forget();
    note("query", cloud.FirstRankDataOfRound(2)).Forget();
    EXPECT_TRUE(order.empty());
    scene.Tick(1.f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"save 1", "query U0VMRg=="}));
}

TEST_F(LocalCloudServiceTest, ARoundWithoutSnapshotsIsANoMatchError) {
    LocalCloudService cloud(file);
    const Result r = Await(cloud.FirstRankDataOfRound(9));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.error.code, kNoMatch);
    EXPECT_EQ(r.error.message, "no RankData object for Round 9");
}

TEST_F(LocalCloudServiceTest, TheRoundsSnapshotIsPickedAtRandomWithASeed) {
    auto pickSequence = [&](std::uint32_t seed) {
        LocalCloudService cloud(file, {}, seed);
        std::vector<std::string> picks;
        for (int i = 0; i < 24; ++i) picks.push_back(*Await(cloud.FirstRankDataOfRound(1)).value);
        return picks;
    };
    {
        LocalCloudService cloud(file);
        for (const char* data : {"QQ==", "Qg==", "Qw=="})
            EXPECT_TRUE(Await(cloud.SaveRankData({0, data, 1, {"u", ""}})).Ok());
        EXPECT_TRUE(Await(cloud.SaveRankData({0, "RA==", 2, {"u", ""}})).Ok());
    }
    const auto picks = pickSequence(42);
    EXPECT_EQ(picks, pickSequence(42));
    const std::set<std::string> seen(picks.begin(), picks.end());
    EXPECT_EQ(seen, (std::set<std::string>{"QQ==", "Qg==", "Qw=="})) << "only round 1, and each of its snapshots";
}

TEST_F(LocalCloudServiceTest, ANewStoreIsSeededOnceAndOnlyThen) {
    int calls = 0;
    auto seeds = [&] {
        ++calls;
        return std::vector<SeedSnapshot>{{{"seed-1", "山中客"}, 5, 1, "U0VFRA=="}};
    };
    {
        LocalCloudService cloud(file, seeds);
        EXPECT_EQ(Await(cloud.FirstRankDataOfRound(1)).value, "U0VFRA==");
        EXPECT_EQ(cloud.Users(), (std::vector<std::tuple<std::string, std::string, bool>>{{"seed-1", "山中客", true}}));
    }
    LocalCloudService again(file, seeds);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Await(again.SaveRankData({0, "eA==", 1, {"player", "P"}})).Ok());
    EXPECT_EQ(again.Users().size(), 2u);
}

TEST_F(LocalCloudServiceTest, ACorruptFileIsSetAsideAndANewStoreMade) {
    const std::string garbage(8192, '\x5a');
    ASSERT_TRUE(Files::WriteAll(file, garbage));
    LocalCloudService cloud(file);
    ASSERT_TRUE(cloud.IsOpen());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "was corrupt"));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().starts_with("cloud.db.corrupt-")) {
            ++aside;
            EXPECT_EQ(Files::ReadAll(entry.path()), garbage) << "kept as it was";
        }
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(Await(cloud.SaveRankData({0, "eA==", 1, {"u", ""}})).Ok());
    EXPECT_EQ(Await(cloud.FirstRankDataOfRound(1)).value, "eA==");
}

TEST_F(LocalCloudServiceTest, AStoreThatCannotBeOpenedFailsEveryCall) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    LocalCloudService folderInTheWay(file);
    EXPECT_FALSE(folderInTheWay.IsOpen());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "every cloud call fails"));
    const Result save = Await(folderInTheWay.SaveRankData({0, "eA==", 1, {"u", ""}}));
    const Result query = Await(folderInTheWay.FirstRankDataOfRound(1));
    EXPECT_FALSE(save.Ok());
    EXPECT_FALSE(query.Ok());
    EXPECT_NE(query.error.code, kNoMatch);
    EXPECT_FALSE(query.error.message.empty());
}

TEST_F(LocalCloudServiceTest, AStoreOfANewerSchemaIsLeftAloneAndFailsEveryCall) {
    {
        LocalCloudService cloud(file);
        ASSERT_TRUE(Await(cloud.SaveRankData({0, "eA==", 1, {"u", ""}})).Ok());
    }
    // A later version's store: user_version is the big-endian word at byte 60 of the header.
    std::string bytes = *Files::ReadAll(file);
    ASSERT_EQ(bytes[63], LocalCloudService::kSchemaVersion);
    bytes[63] = LocalCloudService::kSchemaVersion + 1;
    ASSERT_TRUE(Files::WriteAll(file, bytes));

    LocalCloudService newer(file);
    EXPECT_FALSE(newer.IsOpen());
    EXPECT_FALSE(Await(newer.FirstRankDataOfRound(1)).Ok());
    EXPECT_EQ(Files::ReadAll(file), bytes) << "not moved aside or changed: it is not corrupt";
}

TEST_F(LocalCloudServiceTest, InjectionShapedValuesAreStoredVerbatimAndHarmless) {
    const std::string nasty = "x'); DROP TABLE rank_data; --\"";
    LocalCloudService cloud(file);
    EXPECT_TRUE(Await(cloud.SaveRankData({0, nasty, 1, {"' OR '1'='1", nasty}})).Ok());
    EXPECT_EQ(Await(cloud.FirstRankDataOfRound(1)).value, nasty);
    EXPECT_EQ(cloud.Users(), (std::vector<std::tuple<std::string, std::string, bool>>{{"' OR '1'='1", nasty, false}}));
    EXPECT_TRUE(Await(cloud.SaveRankData({0, "eA==", 2, {"u", ""}})).Ok()) << "the table is still there";
}

TEST_F(LocalCloudServiceTest, AProfileKeepsItsObjectIdAndReplacesABrokenOne) {
    const CloudUser made = LoadOrCreateLocalProfile(folder / "p");
    EXPECT_EQ(made.objectId.size(), 24u);
    EXPECT_EQ(LoadOrCreateLocalProfile(folder / "p").objectId, made.objectId);
    ASSERT_TRUE(Files::WriteAll(folder / "p" / kProfileFileName, "../../etc"));
    const CloudUser remade = LoadOrCreateLocalProfile(folder / "p");
    EXPECT_NE(remade.objectId, made.objectId);
    EXPECT_EQ(remade.objectId.size(), 24u);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "unreadable"));
    EXPECT_EQ(LoadOrCreateLocalProfile(folder / "p").objectId, remade.objectId);
}

TEST_F(LocalCloudServiceTest, TheLoginSignsInTheProfileWithTheChosenNameOrOnePickedOnceAndKept) {
    LocalCloudService cloud(file, {}, 7);
    cloud.UseProfileFolder(folder / "p");
    cloud.SetNicknameChoices({"流星追梦者", "夜空中的萤火", "淡蓝星海"});
    auto login = [&] {
        Task<CloudResult<CloudUser>> t = cloud.Login();
        EXPECT_FALSE(t.IsDone()) << "answers come on a later frame";
        scene.Tick(1.f / 60);
        EXPECT_TRUE(t.IsDone() && t.Result()->Ok());
        return *t.Result()->value;
    };
    const CloudUser first = login();
    ASSERT_TRUE(first.nickname);
    EXPECT_TRUE(*first.nickname == "流星追梦者" || *first.nickname == "夜空中的萤火" || *first.nickname == "淡蓝星海");
    cloud.SetNicknameChoices({"another"});
    EXPECT_EQ(login().nickname, first.nickname) << "picked once and kept";

    cloud.SetDesiredNickname("<color=red>Bob</color>\n\t" + std::string(40, 'x'));
    const CloudUser named = login();
    EXPECT_EQ(named.objectId, first.objectId);
    EXPECT_EQ(named.nickname, "Bob" + std::string(29, 'x')) << "plain text, at most 32 characters";
    cloud.SetDesiredNickname("");
    EXPECT_EQ(login().nickname, named.nickname) << "without a chosen name the profile keeps its own";
    EXPECT_EQ(LoadOrCreateLocalProfile(folder / "p").nickname, named.nickname);
    EXPECT_EQ(cloud.Users(),
              (std::vector<std::tuple<std::string, std::string, bool>>{{first.objectId, *named.nickname, false}}))
        << "the store knows the user before any snapshot";
}

}  // namespace
}  // namespace Platform::Cloud
