/*
 * Pins down the behaviour of the scripted cloud service that other tests can lean on: when it
 * answers, in what order, and what it records. Calls return tasks, and their answers arrive as the
 * scene ticks, so a test issues calls, ticks a number of frames and then compares the collected
 * answers. Holds, failures and login scripts are set up before the calls they are meant for. The
 * recorded calls and writes are read afterwards to see what took effect.
 */
#include "platform/cloud/fake_cloud_service.hpp"

#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Cloud {
namespace {

using Result = CloudResult<std::string>;

class FakeCloudServiceTest : public ::testing::Test {
protected:
    /// Records "<what> <value or error code>" when the answer comes.
    void Note(std::string what, Task<Result> task) {
        // The coroutine gets what it needs as parameters, not captures. Parameters are kept in the
        // coroutine's own frame, while captures would stay in this temporary lambda, which is gone
        // once the statement ends and before the answer comes.
        [](std::vector<std::string>& log, std::string w, Task<Result> t) -> Task<> {
            Result r = co_await t;
            log.push_back(w + " " + (r.Ok() ? *r.value : std::to_string(r.error.code)));
        }(answers, std::move(what), std::move(task))
                                                                                .Forget();
    }
    // Holds are counted in frames, and one scene tick is one frame.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(1.f / 60);
    }

    Scene scene;
    FakeCloudService cloud;
    std::vector<std::string> answers;
};

TEST_F(FakeCloudServiceTest, AnswersCanBeHeldBackForFrames) {
    // Puts the object straight into the store, so no save call is involved.
    cloud.Objects().push_back({0, "ZGF0YQ==", 1, {"u", ""}});
    cloud.HoldNext(3);
    Note("query", cloud.FirstRankDataOfRound(1));
    Tick(2);
    EXPECT_TRUE(answers.empty());
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"query ZGF0YQ=="}));
}

TEST_F(FakeCloudServiceTest, AFailedCallAnswersItsErrorAndHasNoEffect) {
    // Fails just the next call. The save answers 500 and stores nothing, which is why the query
    // after it finds no object and answers 101.
    cloud.FailNext({500, "down"});
    Note("save", cloud.SaveRankData({0, "eA==", 1, {"u", ""}}));
    Note("query", cloud.FirstRankDataOfRound(1));
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"save 500", "query 101"}));
    EXPECT_TRUE(cloud.Objects().empty());
    // A failed call is still counted.
    EXPECT_EQ(cloud.Calls(), 2);
}

TEST_F(FakeCloudServiceTest, AHeldBackSaveCanBeOvertakenByAQueryThatMissesIt) {
    // With this on, the save takes effect when it answers, in frame 2. The query is not held and
    // answers in frame 1, so it misses the object; the same query made afterwards finds it.
    cloud.ApplySavesOnAnswer(true);
    cloud.HoldNext(2);
    Note("save", cloud.SaveRankData({0, "eA==", 4, {"u", ""}}));
    Note("query", cloud.FirstRankDataOfRound(4));
    Tick(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"query 101", "save 1"}));
    Note("query", cloud.FirstRankDataOfRound(4));
    Tick();
    EXPECT_EQ(answers.back(), "query eA==");
}

TEST_F(FakeCloudServiceTest, WithoutHoldsASaveIsVisibleToTheNextQueryAndAnswersKeepCallOrder) {
    // By default the save is visible to a query made before any tick, though neither has answered
    // yet.
    Note("save", cloud.SaveRankData({0, "eA==", 4, {"u", ""}}));
    Note("query", cloud.FirstRankDataOfRound(4));
    EXPECT_TRUE(answers.empty());
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"save 1", "query eA=="}));
}

TEST_F(FakeCloudServiceTest, ALoginAnswersItsScriptInOrderHeldBackAndSignsInOnlyOnSuccess) {
    // Each login uses up one script entry, in the order given; the 3 is the number of frames the
    // error is held back.
    cloud.ScriptLoginError({kLoginCancelled, "cancelled"}, 3);
    cloud.ScriptLogin({"abc", std::nullopt});
    std::vector<std::string> logins;
    // This lambda may capture because it is a named local that lives until the test ends, after
    // its coroutines have finished.
    auto note = [&](Task<CloudResult<CloudUser>> t) -> Task<> {
        CloudResult<CloudUser> r = co_await t;
        logins.push_back(r.Ok() ? r.value->ToString() : std::to_string(r.error.code) + " " + r.error.message);
    };
    note(cloud.Login()).Forget();
    Tick(2);
    EXPECT_TRUE(logins.empty());
    EXPECT_FALSE(cloud.SignedIn());
    Tick();
    EXPECT_EQ(logins, (std::vector<std::string>{"80002 cancelled"}));
    EXPECT_FALSE(cloud.SignedIn()) << "a failed login signs nobody in";

    // Both logins are made in the same frame and one tick answers them in call order: first the
    // remaining script entry, then the default user.
    note(cloud.Login()).Forget();
    note(cloud.Login()).Forget();
    Tick();
    EXPECT_EQ(logins, (std::vector<std::string>{"80002 cancelled", R"({"objectId":"abc"})",
                                                R"({"objectId":"fa4e00000000000000000001","nickname":"Player"})"}))
        << "a user without a nickname, then the default user once the script is used up";
    EXPECT_EQ(cloud.Logins(), 3);
    EXPECT_EQ(cloud.SignedIn()->objectId, "fa4e00000000000000000001");
}

TEST_F(FakeCloudServiceTest, TheAgeCheckKeepsItsSettingsAndCallbackAndRecordsItsStarts) {
    // Without a callback there is nobody to tell, and the call says so by returning false.
    EXPECT_FALSE(cloud.CallAgeCheck(1, "none set"));
    std::vector<std::string> heard;
    cloud.InitSdk(BuildSdkSettings());
    cloud.InitAgeCheck({"client", true, false},
                       [&](int code, std::string message) { heard.push_back(std::to_string(code) + " " + message); });
    cloud.StartAgeCheck("abc");
    EXPECT_TRUE(cloud.CallAgeCheck(500, "passed"));
    EXPECT_EQ(heard, (std::vector<std::string>{"500 passed"}));
    ASSERT_EQ(cloud.SdkInits().size(), 1u);
    EXPECT_EQ(cloud.SdkInits()[0].region, Region::China);
    EXPECT_EQ(cloud.AgeCheck()->gameId, "client");
    EXPECT_EQ(cloud.AgeCheckStarts(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(cloud.Calls(), 0) << "none of these answers";
}

TEST_F(FakeCloudServiceTest, StatisticWritesAreRecordedWithTheSignedInUser) {
    // Suits only calls that answer within one frame: it ticks once and then reads the result.
    auto answer = [&](Task<CloudResult<Done>> t) {
        Tick();
        return t.Result() && t.Result()->Ok() ? std::string("ok") : std::to_string(t.Result()->error.code);
    };
    EXPECT_EQ(answer(cloud.UpdateStatistics({{"Rank", 35.0}}, false)), std::to_string(kNotSignedIn));
    Task<CloudResult<CloudUser>> login = cloud.Login();
    Tick();
    EXPECT_EQ(answer(cloud.UpdateStatistics({{"Rank", 20.0}}, true)), "ok");
    cloud.FailNext({500, "down"});
    EXPECT_EQ(answer(cloud.UpdateStatistics({{"Rank", 1.0}}, false)), "500");
    // Three updates leave two records. The one refused for want of a login is kept with an empty
    // user id, while the one failed by FailNext leaves none.
    ASSERT_EQ(cloud.StatisticWrites().size(), 2u);
    EXPECT_EQ(cloud.StatisticWrites()[0].userId, "");
    EXPECT_EQ(cloud.StatisticWrites()[1].userId, "fa4e00000000000000000001");
    EXPECT_EQ(cloud.StatisticWrites()[1].statistics, (Statistics{{"Rank", 20.0}}));
    EXPECT_TRUE(cloud.StatisticWrites()[1].overwrite);
}

TEST_F(FakeCloudServiceTest, ALeaderboardIsServedFromSkipUpToLimitOrFailsAndAnswersCanBeReordered) {
    cloud.ServeLeaderboard({{0, "A", 9}, {1, std::nullopt, 7}, {2, "C", 5}});
    // Hides the fixture's member of the same name; the lambda below fills this one.
    std::vector<std::string> answers;
    auto note = [&](std::string what, Task<CloudResult<std::vector<Ranking>>> t) -> Task<> {
        CloudResult<std::vector<Ranking>> r = co_await t;
        std::string line = what;
        if (!r.Ok()) line += " error " + std::to_string(r.error.code);
        else
            for (const Ranking& k : *r.value)
                line += " " + std::to_string(k.position) + ":" + k.nickname.value_or("-") + "=" +
                        std::to_string(int(k.value));
        answers.push_back(line);
    };
    // Applies to the first query alone, so "all" comes last although it was asked first, and the
    // other three keep their call order.
    cloud.HoldNext(3);
    note("all", cloud.LeaderboardTop({})).Forget();
    note("page", cloud.LeaderboardTop({.skip = 1, .limit = 1})).Forget();
    // With no user keys selected, nicknames are left out, so even "A" prints as "-", just like the
    // entry that has no nickname.
    note("bare", cloud.LeaderboardTop({.selectUserKeys = {}})).Forget();
    // Set after the first three queries have been made, so that it hits the fourth.
    cloud.FailNext({500, "down"});
    note("failed", cloud.LeaderboardTop({})).Forget();
    Tick(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"page 1:-=7", "bare 0:-=9 1:-=7 2:-=5", "failed error 500",
                                                 "all 0:A=9 1:-=7 2:C=5"}));
    // The failed query is recorded as well. The first one was made with {}, so the values below
    // are the defaults of a query.
    ASSERT_EQ(cloud.LeaderboardQueries().size(), 4u);
    EXPECT_EQ(cloud.LeaderboardQueries()[0].statisticName, "Rank");
    EXPECT_EQ(cloud.LeaderboardQueries()[0].memberType, "_User");
    EXPECT_EQ(cloud.LeaderboardQueries()[0].version, -1);
    EXPECT_EQ(cloud.LeaderboardQueries()[0].limit, 10);
}

}  // namespace
}  // namespace Platform::Cloud
