/*
 * Runs LocalCloudService against a real SQLite file in a temporary folder, and checks the local
 * profile functions beside it. A cloud call returns a Task at once, and its answer arrives only
 * while the scene ticks, so the tests go through Await, which ticks until the task is done.
 * Opening several services on the same path, together or one after another, stands for two games
 * or for an earlier and a later run. A raw sqlite3 connection plays a competing writer or builds
 * and inspects the store by hand. What belongs to a user depends on a SignIn made before the call.
 */
#include "platform/cloud/local_cloud_service.hpp"

#include "platform/cloud/local_profile.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "support/temp_path.hpp"
#include "support/tick_until_done.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

namespace Platform::Cloud {
namespace {

using Result = CloudResult<std::string>;
using UserRows = std::vector<std::tuple<std::string, std::string, bool>>;

// googletest builds a new fixture object for each test, so the folder, the scene and the captured
// log are not shared between tests. SetUp makes only `folder`; the "shared" folder below it is
// left for the service to create, and a test that opens the file with sqlite3 before a service has
// run must create it itself.
class LocalCloudServiceTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    /// Another connection holding the store's exclusive lock in an open write, or nullptr.
    sqlite3* LockedByAnotherConnection() {
        // The INSERT needs the users table, so a service must have set the store up first; the
        // callers check IsOpen for that. On success the caller owns the connection and has to
        // commit and close it, or the service's work stays blocked.
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // EXCLUSIVE takes the lock at BEGIN instead of at the first write, so the store is already
        // held when this returns.
        const int locked =
            sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO users(object_id, created_at) VALUES ('x', 0);", nullptr,
                         nullptr, nullptr);
        EXPECT_EQ(locked, SQLITE_OK);
        if (locked == SQLITE_OK) return other;
        sqlite3_close(other);
        return nullptr;
    }

    /// Ticks until the answer is there and hands it over; never on the frame of the call.
    template <typename T>
    CloudResult<T> Await(Task<CloudResult<T>> task) {
        // A call answered on the spot fails here even if its answer is right, so each use of Await
        // also checks that the call did not complete within its own frame.
        EXPECT_FALSE(task.IsDone()) << "answers come on a later frame";
        EXPECT_GT(TestSupport::TickUntilDone(scene, task), 0);
        // A task that never finished becomes a failed result with code -1, so the caller's own
        // checks fail with a message instead of reading an absent result.
        return task.Result().value_or(CloudResult<T>::Failure(-1, "no answer"));
    }

    /// Signs the profile of `profile` in on `cloud`, under `nickname`.
    CloudUser SignIn(LocalCloudService& cloud, const std::string& profile, const std::string& nickname = "") {
        // Folder and nickname have to be set before Login, which uses both. The name is set even
        // when empty: that clears the one left by an earlier SignIn on the same service, and the
        // profile then keeps its stored name.
        cloud.UseProfileFolder(folder / profile);
        cloud.SetDesiredNickname(nickname);
        CloudResult<CloudUser> user = Await(cloud.Login());
        EXPECT_TRUE(user.Ok());
        return user.value.value_or(CloudUser{});
    }

    // Writes for whoever signed in last on `cloud`. The outcome is returned, not expected here, so
    // a test can also ask for a failure.
    bool SetRank(LocalCloudService& cloud, double value, bool overwrite = false) {
        return Await(cloud.UpdateStatistics({{"Rank", value}}, overwrite)).Ok();
    }

    /// The leaderboard as "position:nickname=value" lines.
    std::vector<std::string> Top(LocalCloudService& cloud, LeaderboardQuery query = {}) {
        // A failed query is reported as a test failure and gives no lines, so tests that want the
        // failure call LeaderboardTop themselves. A missing nickname prints as "-", and the value
        // without needless decimals: 35 gives "0:Ann=35", 50.5 gives "0:Ben=50.5".
        CloudResult<std::vector<Ranking>> top = Await(cloud.LeaderboardTop(query));
        EXPECT_TRUE(top.Ok()) << top.error.message;
        std::vector<std::string> lines;
        for (const Ranking& r : top.value.value_or(std::vector<Ranking>{}))
            lines.push_back(std::to_string(r.position) + ":" + r.nickname.value_or("-") + "=" +
                            fmt::format("{}", r.value));
        return lines;
    }

    // `file` is built from `folder`, so `folder` must stay declared before it: members are
    // initialized in the order of declaration.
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
    EXPECT_TRUE(Await(first.SaveRankData({7, "QUxJQ0U=", 3, {alice.objectId, "Alice"}})).Ok());

    // The first service is still open, so from here on two connections share the file, and each
    // must see what the other has written.
    LocalCloudService second(file);
    // An empty optional equals no string, so this comparison also fails when the query itself
    // failed.
    EXPECT_EQ(Await(second.FirstRankDataOfRound(3)).value, "QUxJQ0U=");
    EXPECT_TRUE(Await(second.SaveRankData({0, "Qk9C", 4, {bob.objectId, "Bob"}})).Ok());
    EXPECT_EQ(Await(first.FirstRankDataOfRound(4)).value, "Qk9C");

    const auto users = first.Users();
    // An assertion, not an expectation, because the next check indexes both rows.
    ASSERT_EQ(users.size(), 2u);
    // Alice may be in either row: the object ids are made afresh for each run, so the test does
    // not rely on the order of the rows.
    EXPECT_TRUE((users[0] == std::tuple{alice.objectId, "Alice", false}) ||
                (users[1] == std::tuple{alice.objectId, "Alice", false}));
}

TEST_F(LocalCloudServiceTest, ASaveStartedBeforeAQueryIsVisibleToItAndAnswersComeInCallOrder) {
    LocalCloudService cloud(file);
    std::vector<std::string> order;
    // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's frame, so
    // `note` must outlive the tasks it starts. The text and the task are passed by value and
    // therefore live in the frame.
    auto note = [&](std::string what, Task<Result> t) -> Task<> {
        Result r = co_await t;
        order.push_back(what + (r.Ok() ? " " + *r.value : " error"));
    };
    // All six calls are made before any tick. Each save stores the same data, so whichever
    // snapshot a query picks, its text is the same, and only the order of the answers can vary.
    for (int i = 0; i < 3; ++i) {
        note("save", cloud.SaveRankData({1, "U0VMRg==", 2, {"u", ""}})).Forget();
        note("query", cloud.FirstRankDataOfRound(2)).Forget();
    }
    // This query marks the end: answers come in call order, so once it is done the six before it
    // are done too. Round 3 is empty and the answer is an error, which does not matter here.
    Task<Result> last = cloud.FirstRankDataOfRound(3);
    EXPECT_TRUE(order.empty());
    ASSERT_GT(TestSupport::TickUntilDone(scene, last), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"save 1", "query U0VMRg==", "save 2", "query U0VMRg==", "save 3",
                                               "query U0VMRg=="}));
}

TEST_F(LocalCloudServiceTest, ARoundWithoutSnapshotsIsANoMatchError) {
    LocalCloudService cloud(file);
    // An empty round is an error with a code of its own, so a caller can tell it from a store that
    // does not work; the test with the unopenable store checks the other side.
    const Result r = Await(cloud.FirstRankDataOfRound(9));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.error.code, kNoMatch);
    EXPECT_EQ(r.error.message, "no RankData object for Round 9");
}

TEST_F(LocalCloudServiceTest, TheRoundsSnapshotIsPickedAtRandomWithASeed) {
    // Each call opens a new service, so the random sequence starts again from the seed. Two
    // sequences match only if the stored rows are the same as well, so nothing may be saved
    // between the two calls.
    auto pickSequence = [&](std::uint32_t seed) {
        LocalCloudService cloud(file, {}, seed);
        std::vector<std::string> picks;
        // With three equally likely snapshots, 24 picks miss a given one with a chance of
        // (2/3)^24, about 1 in 17,000. A failed query would show up in the set as "none".
        for (int i = 0; i < 24; ++i) picks.push_back(Await(cloud.FirstRankDataOfRound(1)).value.value_or("none"));
        return picks;
    };
    {
        LocalCloudService cloud(file);
        for (const char* data : {"QQ==", "Qg==", "Qw=="})
            EXPECT_TRUE(Await(cloud.SaveRankData({0, data, 1, {"u", ""}})).Ok());
        // The snapshot of round 2 is a decoy: it must not appear among the picks for round 1.
        EXPECT_TRUE(Await(cloud.SaveRankData({0, "RA==", 2, {"u", ""}})).Ok());
    }
    const auto picks = pickSequence(42);
    EXPECT_EQ(picks, pickSequence(42));
    const std::set<std::string> seen(picks.begin(), picks.end());
    EXPECT_EQ(seen, (std::set<std::string>{"QQ==", "Qg==", "Qw=="})) << "only round 1, and each of its snapshots";
}

TEST_F(LocalCloudServiceTest, AnotherPlayersSnapshotComesFirstThenAnEarlierRunsAndTheFreshUploadOnlyAlone) {
    // The profile is only loaded here. No one signs in during the seed loop, so there the service
    // can know its own player only from the snapshots it saves.
    const CloudUser me = LoadOrCreateLocalProfile(folder / "me");
    {
        LocalCloudService earlierRun(file);
        EXPECT_TRUE(Await(earlierRun.SaveRankData({0, "RUFSTElFUg==", 5, me})).Ok());
        EXPECT_TRUE(Await(earlierRun.SaveRankData({0, "T1RIRVI=", 5, {"someone-else", "Other"}})).Ok());
    }
    // Each pass leaves its upload behind as an earlier run's. By seed 7 round 5 holds nine
    // snapshots of `me` and one of the other player, so finding that one for all eight seeds is
    // preference and not luck.
    for (std::uint32_t seed = 0; seed < 8; ++seed) {
        SCOPED_TRACE(seed);
        LocalCloudService thisRun(file, {}, seed);
        EXPECT_TRUE(Await(thisRun.SaveRankData({0, "RlJFU0g=", 5, me})).Ok());
        EXPECT_EQ(Await(thisRun.FirstRankDataOfRound(5)).value, "T1RIRVI=") << "the other player's";
    }
    {
        LocalCloudService thisRun(file);
        SignIn(thisRun, "me");
        EXPECT_TRUE(Await(thisRun.SaveRankData({0, "RlJFU0g=", 6, me})).Ok());
        EXPECT_EQ(Await(thisRun.FirstRankDataOfRound(6)).value, "RlJFU0g=") << "with only the fresh upload, that one";
        // Left for the next service: to `nextRun` this is an upload of an earlier run, and round 7
        // has none from another player.
        EXPECT_TRUE(Await(thisRun.SaveRankData({0, "T1dOIDY=", 7, me})).Ok());
    }
    // A run lasts as long as a service object, so a new one turns what was fresh into an earlier
    // run's.
    LocalCloudService nextRun(file);
    SignIn(nextRun, "me");
    EXPECT_TRUE(Await(nextRun.SaveRankData({0, "RlJFU0g=", 7, me})).Ok());
    EXPECT_EQ(Await(nextRun.FirstRankDataOfRound(7)).value, "T1dOIDY=")
        << "an earlier run's own backpack before this run's, also known by the signed-in user";
}

TEST_F(LocalCloudServiceTest, ANewStoreIsSeededOnceAndOnlyThen) {
    // Counts how often the service asks for seeds, which is how the test tells a new store from an
    // existing one.
    int calls = 0;
    auto seeds = [&] {
        ++calls;
        return std::vector<SeedSnapshot>{{{"seed-1", "山中客"}, 5, 1, "U0VFRA=="}};
    };
    {
        LocalCloudService cloud(file, seeds);
        EXPECT_EQ(Await(cloud.FirstRankDataOfRound(1)).value, "U0VFRA==");
        // The third field marks a seed user; a player who saved or signed in has false there.
        EXPECT_EQ(cloud.Users(), (UserRows{{"seed-1", "山中客", true}}));
    }
    LocalCloudService again(file, seeds);
    // Waiting for this answer makes sure that the second service has finished its setup before
    // `calls` is read.
    EXPECT_TRUE(Await(again.SaveRankData({0, "eA==", 1, {"player", "P"}})).Ok());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(again.Users().size(), 2u);
}

TEST_F(LocalCloudServiceTest, TwoGamesCreatingOneStoreAtOnceBothUseItAndSeedItOnce) {
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        // Each trial needs a path of its own, because only a store that does not exist yet can be
        // raced for. The race may not show in one trial, hence the repeats.
        const std::filesystem::path shared = folder / ("race-" + std::to_string(trial)) / "cloud.db";
        // Atomic because either service may ask for the seeds on its own thread.
        std::atomic<int> calls = 0;
        auto seeds = [&] {
            ++calls;
            return std::vector<SeedSnapshot>{{{"seed-1", "山中客"}, 0, 1, "U0VFRA=="}};
        };
        // Each service sets its store up on a thread of its own, so the two run at once.
        LocalCloudService a(shared, seeds);
        LocalCloudService b(shared, seeds);
        ASSERT_TRUE(a.IsOpen());
        ASSERT_TRUE(b.IsOpen());
        // Read after both services report being open, when neither setup can still add a call.
        EXPECT_EQ(calls.load(), 1);
        EXPECT_TRUE(Await(a.SaveRankData({0, "QQ==", 2, {"a", "A"}})).Ok());
        EXPECT_TRUE(Await(b.SaveRankData({0, "Qg==", 2, {"b", "B"}})).Ok());
        EXPECT_EQ(a.Users().size(), 3u) << "one seed user and the two players";
    }
    EXPECT_FALSE(log.Contains(Log::Level::Error, ""));
}

TEST_F(LocalCloudServiceTest, ALockedStoreHoldsNoFrameAndAnswersInOrderOnceItIsFree) {
    LocalCloudService cloud(file);
    ASSERT_TRUE(cloud.IsOpen());
    sqlite3* other = LockedByAnotherConnection();
    ASSERT_NE(other, nullptr);

    // Both calls return at once although the store is locked; only their answers have to wait.
    Task<Result> save = cloud.SaveRankData({0, "TE9DS0VE", 8, {"u", ""}});
    Task<Result> query = cloud.FirstRankDataOfRound(8);
    int frames = 0;
    // Thirty frames with 5 ms of sleep give the worker at least 150 ms to run into the lock. The
    // lock is released further down on this same thread, so a tick that waited for it could not be
    // freed by the test.
    for (; frames < 30; ++frames) {
        scene.Tick(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(save.IsDone()) << "the save waits for the lock on the worker, not in the frame";
    EXPECT_FALSE(query.IsDone()) << "and the query after it waits for the save";

    // Committing ends the exclusive lock, and the waiting save can go ahead.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Only the query is waited for: it was asked second, so the save must be done by then, which
    // the next check confirms.
    ASSERT_GT(TestSupport::TickUntilDone(scene, query), 0);
    ASSERT_TRUE(save.IsDone());
    EXPECT_TRUE(save.Result()->Ok());
    EXPECT_EQ(query.Result()->value, "TE9DS0VE");
}

TEST_F(LocalCloudServiceTest, AnAnswerReadyBeforeAnEarlierOneStillWaitsItsTurn) {
    LocalCloudService cloud(file);
    ASSERT_TRUE(cloud.IsOpen());
    sqlite3* other = LockedByAnotherConnection();
    ASSERT_NE(other, nullptr);
    std::vector<std::string> order;
    auto note = [&](std::string what, Task<Result> t) -> Task<> {
        Result r = co_await t;
        order.push_back(what);
    };
    // The query is asked in the next frame's task step, before the save's first look at the
    // worker: its wait comes first in the frame's list of waits.
    auto askLater = [&]() -> Task<> {
        co_await Tasks::NextFrame(scene);
        note("query", cloud.FirstRankDataOfRound(8)).Forget();
    };
    // Started before the save so that its wait for the next frame is registered first; with the
    // two lines swapped the query's wait would no longer come ahead of the save's.
    askLater().Forget();
    note("save", cloud.SaveRankData({0, "TEFURQ==", 8, {"u", ""}})).Forget();
    // The lock is still held during this tick, so the save cannot have finished when the query is
    // asked.
    scene.Tick(1.f / 60);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    (void)cloud.Users();  // waits until the worker has run both
    // Both answers are ready before the first of these ticks, so the order noted comes from how
    // the service hands answers out, not from when the worker finished them.
    for (int i = 0; i < 4; ++i) scene.Tick(1.f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"save", "query"}));
}

TEST_F(LocalCloudServiceTest, ACorruptFileIsSetAsideAndANewStoreMade) {
    // A database file starts with a fixed SQLite header; 8192 equal bytes have none, so SQLite
    // does not accept the file as a database.
    const std::string garbage(8192, '\x5a');
    ASSERT_TRUE(Files::WriteAll(file, garbage));
    LocalCloudService cloud(file);
    ASSERT_TRUE(cloud.IsOpen());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "was corrupt"));
    // The name of the set-aside file has a varying end, so it is found by its prefix. Exactly one
    // copy with the same bytes must remain, so that the old data can still be examined.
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

TEST_F(LocalCloudServiceTest, AStoreThatCannotBeOpenedFailsEveryCallButNeverTheLogin) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    LocalCloudService folderInTheWay(file);
    EXPECT_FALSE(folderInTheWay.IsOpen());
    EXPECT_TRUE(log.Contains(Log::Level::Error, "every cloud call fails"));
    // Calls on an unopened store still answer through a task on a later frame, so callers need no
    // special path for it.
    const Result save = Await(folderInTheWay.SaveRankData({0, "eA==", 1, {"u", ""}}));
    const Result query = Await(folderInTheWay.FirstRankDataOfRound(1));
    EXPECT_FALSE(save.Ok());
    EXPECT_FALSE(query.Ok());
    // A store failure must not look like an empty round, which callers may treat as normal.
    EXPECT_NE(query.error.code, kNoMatch);
    EXPECT_FALSE(query.error.message.empty());

    // The login takes its user from the profile folder, so it succeeds without a store.
    const CloudUser user = SignIn(folderInTheWay, "p", "Named");
    EXPECT_EQ(user.nickname, "Named");
    // Cleared so that the next check can only match a message written by the statistics update.
    log.Clear();
    EXPECT_FALSE(SetRank(folderInTheWay, 35));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "the statistics could not be written: "));
    const CloudResult<std::vector<Ranking>> top = Await(folderInTheWay.LeaderboardTop({}));
    EXPECT_FALSE(top.Ok());
    EXPECT_FALSE(top.error.message.empty());
}

TEST_F(LocalCloudServiceTest, AStoreOfANewerSchemaIsLeftAloneAndFailsEveryCall) {
    {
        LocalCloudService cloud(file);
        ASSERT_TRUE(Await(cloud.SaveRankData({0, "eA==", 1, {"u", ""}})).Ok());
    }
    // A later version's store: user_version is the big-endian word at byte 60 of the header.
    std::string bytes = *Files::ReadAll(file);
    // The word takes bytes 60 to 63, most significant first, so a small version number sits
    // entirely in byte 63 and raising that byte by one gives the next version.
    ASSERT_EQ(bytes[63], LocalCloudService::kSchemaVersion);
    bytes[63] = LocalCloudService::kSchemaVersion + 1;
    ASSERT_TRUE(Files::WriteAll(file, bytes));

    LocalCloudService newer(file);
    EXPECT_FALSE(newer.IsOpen());
    EXPECT_FALSE(Await(newer.FirstRankDataOfRound(1)).Ok());
    // Comparing all bytes also shows that the service wrote nothing before it gave up.
    EXPECT_EQ(Files::ReadAll(file), bytes) << "not moved aside or changed: it is not corrupt";
}

TEST_F(LocalCloudServiceTest, AVersionOneStoreGainsTheStatisticsAndKeepsItsRows) {
    {
        std::filesystem::create_directories(file.parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Builds a version 1 store by hand: users and snapshots, but no table for statistics. The
        // SQL is a fixed picture of that version and must not follow later schema changes, or the
        // upgrade is no longer tested.
        ASSERT_EQ(sqlite3_exec(db, R"(
            CREATE TABLE users(object_id TEXT PRIMARY KEY, nickname TEXT,
              is_seed INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
            CREATE TABLE rank_data(id INTEGER PRIMARY KEY AUTOINCREMENT, rank INTEGER NOT NULL,
              data TEXT NOT NULL, round INTEGER NOT NULL, user_id TEXT NOT NULL REFERENCES users(object_id),
              created_at INTEGER NOT NULL);
            CREATE INDEX rank_data_round ON rank_data(round, id);
            INSERT INTO users VALUES ('5eed00000000000000000001', '流星追梦者', 1, 1);
            INSERT INTO rank_data(rank, data, round, user_id, created_at)
              VALUES (3, 'T0xE', 1, '5eed00000000000000000001', 1);
            PRAGMA user_version=1;)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // One seed for round 1, which the old store already fills, and one for round 2, which it
    // lacks. Only the second may be added, and as each round then holds a single snapshot, the
    // random pick has no choice.
    LocalCloudService cloud(file, [] {
        return std::vector<SeedSnapshot>{{{"5eed00000000000000000002", "y"}, 0, 1, "TkVXIDE="},
                                         {{"5eed00000000000000000002", "y"}, 0, 2, "TkVXIDI="}};
    });
    ASSERT_TRUE(cloud.IsOpen());
    EXPECT_EQ(Await(cloud.FirstRankDataOfRound(1)).value, "T0xE") << "kept, and its round not seeded again";
    EXPECT_EQ(Await(cloud.FirstRankDataOfRound(2)).value, "TkVXIDI=") << "a round it lacked gets its seed";
    EXPECT_EQ(cloud.Users(),
              (UserRows{{"5eed00000000000000000001", "流星追梦者", true}, {"5eed00000000000000000002", "y", true}}));
    SignIn(cloud, "p", "Player");
    EXPECT_TRUE(SetRank(cloud, 35));
    // Seed users have no statistics, so the player stands alone on the board.
    EXPECT_EQ(Top(cloud), (std::vector<std::string>{"0:Player=35"}));
    // Reads the version through a separate connection, so the check sees what is in the store and
    // not what the service believes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* version = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(version, 0), LocalCloudService::kSchemaVersion);
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(version);
    sqlite3_close(db);
}

TEST_F(LocalCloudServiceTest, TheLeaderboardKeepsEachUsersBestUnlessOverwrittenBestFirstTiesInOrderOfUpdate) {
    LocalCloudService cloud(file);
    SignIn(cloud, "a", "Ann");
    EXPECT_TRUE(SetRank(cloud, 35));
    // The update succeeds although the lower value is not taken.
    EXPECT_TRUE(SetRank(cloud, 20));
    EXPECT_EQ(Top(cloud), (std::vector<std::string>{"0:Ann=35"})) << "35 then 20 keeps 35";
    EXPECT_TRUE(SetRank(cloud, 20, true));
    EXPECT_EQ(Top(cloud), (std::vector<std::string>{"0:Ann=20"})) << "overwriting replaces it";

    SignIn(cloud, "b", "Ben");
    EXPECT_TRUE(SetRank(cloud, 50.5));
    SignIn(cloud, "c", "Cid");
    EXPECT_TRUE(SetRank(cloud, 20));
    SignIn(cloud, "d", "Dee");
    // Dee enters with 10 and reaches 20 after Cid, so her place in the tie follows from when she
    // got to 20, not from when she first appeared.
    EXPECT_TRUE(SetRank(cloud, 10));
    EXPECT_TRUE(SetRank(cloud, 20)) << "reaches 20 last";
    // No nickname is given, so the profile keeps "Ann", as the board below shows.
    SignIn(cloud, "a");
    EXPECT_TRUE(SetRank(cloud, 20)) << "the same value again does not move Ann's time";
    EXPECT_EQ(Top(cloud), (std::vector<std::string>{"0:Ben=50.5", "1:Ann=20", "2:Cid=20", "3:Dee=20"}));
    // Positions count from the top of the whole board and not of the page: skipping one starts at
    // 1.
    EXPECT_EQ(Top(cloud, {.skip = 1, .limit = 2}), (std::vector<std::string>{"1:Ann=20", "2:Cid=20"}));
    // Without the user keys the nickname is left out of the ranking, so the line shows "-".
    EXPECT_EQ(Top(cloud, {.limit = 1, .selectUserKeys = {}}), (std::vector<std::string>{"0:-=50.5"}));
    // An unknown statistic is an empty board and not an error, since Top also expects success; an
    // unsupported member type does fail.
    EXPECT_TRUE(Top(cloud, {.statisticName = "Other"}).empty());
    EXPECT_FALSE(Await(cloud.LeaderboardTop({.memberType = "_Object"})).Ok());
}

TEST_F(LocalCloudServiceTest, AStatisticNeedsASignedInUser) {
    LocalCloudService cloud(file);
    // The store is open here, so the failure comes from the missing sign-in alone, and its code
    // says so.
    const CloudResult<Done> r = Await(cloud.UpdateStatistics({{"Rank", 1.0}}, false));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.error.code, kNotSignedIn);
}

TEST_F(LocalCloudServiceTest, InjectionShapedValuesAreStoredVerbatimAndHarmless) {
    // The quotes, the semicolon and the comment mark would end a text literal and start a new
    // statement if the value were pasted into SQL. It has to come back unchanged as data and as
    // nickname.
    const std::string nasty = "x'); DROP TABLE rank_data; --\"";
    LocalCloudService cloud(file);
    EXPECT_TRUE(Await(cloud.SaveRankData({0, nasty, 1, {"' OR '1'='1", nasty}})).Ok());
    EXPECT_EQ(Await(cloud.FirstRankDataOfRound(1)).value, nasty);
    EXPECT_EQ(cloud.Users(), (UserRows{{"' OR '1'='1", nasty, false}}));

    const std::string nickname = "Bob'); DROP TABLE users; --";
    SignIn(cloud, "p", nickname);
    EXPECT_TRUE(SetRank(cloud, 7));
    // Pasted into a condition, this name would match every row. The two boards must stay apart: 7
    // under "Rank" and 9 under this name.
    EXPECT_TRUE(Await(cloud.UpdateStatistics({{"Rank' OR 1=1 --", 9.0}}, false)).Ok());
    EXPECT_EQ(Top(cloud), (std::vector<std::string>{"0:" + nickname + "=7"})) << "read back verbatim";
    EXPECT_EQ(Top(cloud, {.statisticName = "Rank' OR 1=1 --"}), (std::vector<std::string>{"0:" + nickname + "=9"}));
    EXPECT_EQ(cloud.Users().size(), 2u) << "the tables are still there";
    EXPECT_TRUE(Await(cloud.SaveRankData({0, "eA==", 2, {"u", ""}})).Ok());
}

TEST_F(LocalCloudServiceTest, AProfileKeepsItsObjectIdAndReplacesABrokenOne) {
    // The first call creates the profile and stores it; the next one on the same folder must read
    // the same id back.
    const CloudUser made = LoadOrCreateLocalProfile(folder / "p");
    EXPECT_EQ(made.objectId.size(), 24u);
    EXPECT_FALSE(made.nickname);
    EXPECT_EQ(LoadOrCreateLocalProfile(folder / "p").objectId, made.objectId);
    // The stored text has the shape of a path, not of an id. It must be replaced and not handed
    // out as the user's id.
    ASSERT_TRUE(Files::WriteAll(folder / "p" / kProfileFileName, "../../etc"));
    const CloudUser remade = LoadOrCreateLocalProfile(folder / "p");
    EXPECT_NE(remade.objectId, made.objectId);
    EXPECT_EQ(remade.objectId.size(), 24u);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "unreadable"));
    // The new id has to be written back as well, or each start would make another user.
    EXPECT_EQ(LoadOrCreateLocalProfile(folder / "p").objectId, remade.objectId);
}

TEST_F(LocalCloudServiceTest, TheLoginSignsInTheProfileWithTheChosenNameOrOnePickedOnceAndKept) {
    LocalCloudService cloud(file, {}, 7);
    cloud.SetNicknameChoices({"流星追梦者", "夜空中的萤火", "淡蓝星海"});
    const CloudUser first = SignIn(cloud, "p");
    ASSERT_TRUE(first.nickname);
    EXPECT_TRUE(*first.nickname == "流星追梦者" || *first.nickname == "夜空中的萤火" || *first.nickname == "淡蓝星海");
    // "another" is now the only name to pick from, so getting the first name again proves that it
    // came from the profile.
    cloud.SetNicknameChoices({"another"});
    EXPECT_EQ(SignIn(cloud, "p").nickname, first.nickname) << "picked once and kept";

    // Tags, line break and tab are dropped, which leaves "Bob" and 40 x, 43 characters; cut to 32
    // that is "Bob" and 29 x.
    const CloudUser named = SignIn(cloud, "p", "<color=red>Bob</color>\n\t" + std::string(40, 'x'));
    EXPECT_EQ(named.objectId, first.objectId);
    EXPECT_EQ(named.nickname, "Bob" + std::string(29, 'x')) << "plain text, at most 32 characters";
    EXPECT_EQ(SignIn(cloud, "p").nickname, named.nickname) << "without a chosen name the profile keeps its own";
    EXPECT_EQ(LoadOrCreateLocalProfile(folder / "p").nickname, named.nickname);
    // Four logins of one profile leave a single row, which holds the latest name.
    EXPECT_EQ(cloud.Users(), (UserRows{{first.objectId, *named.nickname, false}}))
        << "the store knows the user before any snapshot";

    LocalCloudService without(file);
    EXPECT_EQ(SignIn(without, "q").nickname, std::nullopt) << "no names to pick from: none";

    // A data folder that cannot keep the profile: it lives in memory for the session.
    ASSERT_TRUE(Files::WriteAll(folder / "blocked", "a file where the folder should be"));
    cloud.SetNicknameChoices({"流星追梦者", "夜空中的萤火", "淡蓝星海"});
    const CloudUser unkept = SignIn(cloud, "blocked");
    EXPECT_TRUE(log.Contains(Log::Level::Error, "lives until the game quits"));
    // The second login must find the same user and picked name again, although neither could be
    // written to disk.
    const CloudUser again = SignIn(cloud, "blocked");
    EXPECT_EQ(again.objectId, unkept.objectId);
    EXPECT_EQ(again.nickname, unkept.nickname);
}

}  // namespace
}  // namespace Platform::Cloud
