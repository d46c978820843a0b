#include "platform/cloud/local_cloud_service.hpp"

#include "platform/cloud/local_profile.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <tuple>

namespace Platform::Cloud {

namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS users(
  object_id TEXT PRIMARY KEY, nickname TEXT,
  is_seed INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rank_data(
  id INTEGER PRIMARY KEY AUTOINCREMENT, rank INTEGER NOT NULL, data TEXT NOT NULL,
  round INTEGER NOT NULL, user_id TEXT NOT NULL REFERENCES users(object_id),
  created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS rank_data_round ON rank_data(round, id);
)";

// Version 2: the leaderboard's statistics, one value per user and name.
constexpr const char* kStatisticsSchema = R"(
CREATE TABLE IF NOT EXISTS statistics(
  user_id TEXT NOT NULL REFERENCES users(object_id), name TEXT NOT NULL, value REAL NOT NULL,
  updated_at INTEGER NOT NULL, PRIMARY KEY(user_id, name));
CREATE INDEX IF NOT EXISTS statistics_top ON statistics(name, value DESC, updated_at);
)";

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Not bound: pragmas take no parameters; both are our own constants.
std::string SetVersionSql(int version) { return "PRAGMA user_version=" + std::to_string(version); }

/// One prepared statement; every value goes in through a bind, never into the SQL text.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    int Code() const { return rc_; }
    Statement& Bind(int index, std::int64_t value) {
        if (Ok()) rc_ = sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, int value) { return Bind(index, std::int64_t{value}); }
    Statement& Bind(int index, double value) {
        if (Ok()) rc_ = sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, std::string_view text) {
        if (Ok()) rc_ = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    /// A missing text binds NULL.
    Statement& BindOptional(int index, const std::optional<std::string>& text) {
        if (text) return Bind(index, std::string_view(*text));
        if (Ok()) rc_ = sqlite3_bind_null(stmt_, index);
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        if (!Ok()) return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Double(int column) const { return sqlite3_column_double(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool IsCorruption(int rc) { return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB; }
bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

/// How often the set-up is tried while another game holds the file, and the first pause.
constexpr int kSetUpTries = 6;
constexpr std::chrono::milliseconds kSetUpPause{50};
/// How long one statement waits for another game's lock.
constexpr int kBusyTimeoutMs = 2000;

CloudError SchemaMismatch(std::int64_t version) {
    return {SQLITE_MISMATCH, "schema version " + std::to_string(version) + " is not " +
                                 std::to_string(LocalCloudService::kSchemaVersion)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The store: the connection and every statement. Touched by the worker thread only.

struct LocalCloudService::Store {
    enum class SetUpResult { Ready, Busy, Corrupt, Failed };

    std::filesystem::path file;
    sqlite3* db = nullptr;
    CloudError openError;
    Random pick;
    /// The rank_data rows this service saved: this run's own uploads.
    std::set<std::int64_t> sessionRows;
    /// The users this service signed in or saved for.
    std::set<std::string> ownUsers;

    /// Lines for the log, written on the main loop (the log is the main loop's).
    std::mutex logMutex;
    std::vector<Log::Line> logs;

    ~Store() { Close(); }

    void Note(Log::Level level, std::string text) {
        std::lock_guard lock(logMutex);
        logs.push_back({level, std::move(text)});
    }

    void Close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    CloudError LastError(std::string_view what) const {
        if (!db) return {SQLITE_CANTOPEN, std::string(what)};
        return {sqlite3_extended_errcode(db), std::string(what) + ": " + sqlite3_errmsg(db)};
    }

    bool OpenFile() {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            openError = LastError("open");
            Close();
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        // Profiles of one machine may share the file from two processes at once.
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return true;
    }

    bool Open(const std::function<std::vector<SeedSnapshot>()>& seeds) {
        std::optional<std::vector<SeedSnapshot>> made;
        auto seedsOnce = [&]() -> const std::vector<SeedSnapshot>& {
            if (!made) made = seeds ? seeds() : std::vector<SeedSnapshot>{};
            return *made;
        };
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!OpenFile()) return false;
            SetUpResult result = SetUpResult::Busy;
            // Another game setting the same file up holds locks for a moment: wait and try again.
            for (int tries = 0; tries < kSetUpTries && result == SetUpResult::Busy; ++tries) {
                if (tries > 0) std::this_thread::sleep_for(kSetUpPause * tries);
                result = SetUp(seedsOnce);
            }
            if (result == SetUpResult::Ready) return true;
            if (result != SetUpResult::Corrupt) return false;
            Close();
            if (attempt == 1) {
                openError = {SQLITE_CORRUPT, "a new store is corrupt at once"};
                return false;
            }
            if (!MoveAside()) return false;
        }
        return false;
    }

    bool MoveAside() {
        const std::string aside = file.string() + ".corrupt-" + std::to_string(Now());
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            openError = {SQLITE_CORRUPT, "corrupt, and it cannot be moved aside: " + ec.message()};
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::rename(file.string() + suffix, aside + suffix, ignored);
        }
        Note(Log::Level::Warning, fmt::format("the cloud store {} was corrupt; it is kept as {} and a new one is made",
                                              file.string(), aside));
        return true;
    }

    /// One pass of the set-up; Busy when another connection's lock was in the way.
    SetUpResult SetUp(const std::function<const std::vector<SeedSnapshot>&()>& seeds) {
        auto fail = [&](std::string_view what, int rc) {
            openError = LastError(what);
            if (IsBusy(rc)) return SetUpResult::Busy;
            return IsCorruption(rc) ? SetUpResult::Corrupt : SetUpResult::Failed;
        };
        int rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail("journal mode", rc);
        rc = sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail("foreign keys", rc);
        {
            Statement check(db, "PRAGMA quick_check");
            const bool sound = check.Step() && check.Text(0) == "ok";
            rc = check.Code();
            if (!sound) {
                if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_CORRUPT;
                // Locked, read-only, out of space: not the file's fault, so it is left as it is.
                return fail("check", rc);
            }
        }
        std::int64_t version = 0;
        {
            // Finalised before the transaction below: an open statement would keep a read lock.
            Statement read(db, "PRAGMA user_version");
            if (!read.Step()) return fail("user_version", read.Code());
            version = read.Int(0);
        }
        if (version == kSchemaVersion) return SetUpResult::Ready;
        if (version < 0 || version > kSchemaVersion) {
            openError = SchemaMismatch(version);
            return SetUpResult::Failed;
        }
        return Upgrade(seeds);
    }

    /// Makes a new store, or takes an older one up to kSchemaVersion, in one transaction.
    SetUpResult Upgrade(const std::function<const std::vector<SeedSnapshot>&()>& seeds) {
        int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            openError = LastError("begin");
            return IsBusy(rc) ? SetUpResult::Busy : SetUpResult::Failed;
        }
        SetUpResult result = Upgraded(seeds);
        if (result == SetUpResult::Ready) {
            rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                openError = LastError("commit");
                result = IsBusy(rc) ? SetUpResult::Busy : SetUpResult::Failed;
            }
        }
        if (result != SetUpResult::Ready) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }

    SetUpResult Upgraded(const std::function<const std::vector<SeedSnapshot>&()>& seeds) {
        auto fail = [&](std::string_view what) {
            openError = LastError(what);
            return IsBusy(openError.code) ? SetUpResult::Busy : SetUpResult::Failed;
        };
        // Another game may have made or migrated the store while this one waited for the lock.
        std::int64_t version = -1;
        {
            Statement again(db, "PRAGMA user_version");
            if (!again.Step()) return fail("user_version");
            version = again.Int(0);
        }
        if (version == kSchemaVersion) return SetUpResult::Ready;
        if (version < 0 || version > kSchemaVersion) {
            openError = SchemaMismatch(version);
            return SetUpResult::Failed;
        }
        if (version == 0) {
            if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("create");
            for (const SeedSnapshot& seed : seeds())
                if (CloudResult<std::string> saved = Save({seed.Rank, seed.data, seed.Round, seed.owner}, true);
                    !saved.Ok()) {
                    openError = saved.error;
                    return IsBusy(saved.error.code) ? SetUpResult::Busy : SetUpResult::Failed;
                }
        }
        if (version == 1) {
            // An older store was seeded with fewer rounds: the seeds of rounds it lacks join it.
            for (const SeedSnapshot& seed : seeds()) {
                Statement seeded(db,
                                 "SELECT 1 FROM rank_data r JOIN users u ON u.object_id = r.user_id "
                                 "WHERE r.round = ? AND u.is_seed = 1 LIMIT 1");
                seeded.Bind(1, seed.Round);
                const bool has = seeded.Step();
                if (!has && seeded.Code() != SQLITE_DONE) return fail("check seeds");
                if (has) continue;
                if (CloudResult<std::string> saved = Save({seed.Rank, seed.data, seed.Round, seed.owner}, true);
                    !saved.Ok()) {
                    openError = saved.error;
                    return IsBusy(saved.error.code) ? SetUpResult::Busy : SetUpResult::Failed;
                }
            }
        }
        // Version 1 to 2: the statistics; the users and snapshots stay as they are.
        if (sqlite3_exec(db, kStatisticsSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("migrate");
        if (sqlite3_exec(db, SetVersionSql(kSchemaVersion).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("set version");
        return SetUpResult::Ready;
    }

    CloudResult<Done> SaveUser(const CloudUser& user, bool seed) {
        // A seed user's row keeps its flag; a player's nickname follows the latest login or save
        // that names one.
        Statement row(db,
                      "INSERT INTO users(object_id, nickname, is_seed, created_at) VALUES (?, ?, ?, ?) "
                      "ON CONFLICT(object_id) DO UPDATE SET nickname = COALESCE(excluded.nickname, nickname)");
        row.Bind(1, user.objectId).BindOptional(2, user.nickname).Bind(3, seed ? 1 : 0).Bind(4, Now());
        row.Step();
        if (row.Code() != SQLITE_DONE) return CloudResult<Done>::Failure(LastError("save user"));
        return CloudResult<Done>::Success({});
    }

    CloudResult<std::string> Save(const RankData& object, bool seed) {
        using Result = CloudResult<std::string>;
        if (!db) return Result::Failure(openError);
        if (CloudResult<Done> user = SaveUser(object.tdsUser, seed); !user.Ok()) return Result::Failure(user.error);
        Statement insert(db, "INSERT INTO rank_data(rank, data, round, user_id, created_at) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(1, object.Rank)
            .Bind(2, object.data)
            .Bind(3, object.Round)
            .Bind(4, object.tdsUser.objectId)
            .Bind(5, Now());
        insert.Step();
        if (insert.Code() != SQLITE_DONE) return Result::Failure(LastError("save RankData"));
        const std::int64_t id = sqlite3_last_insert_rowid(db);
        if (!seed) {
            sessionRows.insert(id);
            ownUsers.insert(object.tdsUser.objectId);
        }
        return Result::Success(std::to_string(id));
    }

    CloudResult<std::string> Query(int round, const std::optional<std::string>& signedIn) {
        using Result = CloudResult<std::string>;
        if (!db) return Result::Failure(openError);
        if (signedIn) ownUsers.insert(*signedIn);
        // Another player's backpack first, then one of this player's earlier runs, and this run's
        // own upload only when there is nothing else: an opponent is never a mirror by choice.
        std::vector<std::int64_t> others, earlier, session;
        {
            Statement rows(db, "SELECT id, user_id FROM rank_data WHERE round = ? ORDER BY id");
            rows.Bind(1, round);
            while (rows.Step()) {
                const std::int64_t id = rows.Int(0);
                if (sessionRows.contains(id)) session.push_back(id);
                else if (ownUsers.contains(rows.Text(1))) earlier.push_back(id);
                else others.push_back(id);
            }
            if (rows.Code() != SQLITE_DONE) return Result::Failure(LastError("query RankData"));
        }
        const std::vector<std::int64_t>& tier = !others.empty() ? others : !earlier.empty() ? earlier : session;
        if (tier.empty()) return Result::Failure(kNoMatch, "no RankData object for Round " + std::to_string(round));
        // Our own seeded pick rather than random() in SQL, so tests can fix it.
        const std::size_t index =
            std::size_t(pick.RangeExclusive(0, static_cast<int>(std::min<std::size_t>(tier.size(), INT32_MAX))));
        Statement data(db, "SELECT data FROM rank_data WHERE id = ?");
        data.Bind(1, tier[index]);
        if (!data.Step()) return Result::Failure(LastError("query RankData"));
        return Result::Success(data.Text(0));
    }

    CloudResult<Done> Update(const std::optional<CloudUser>& user, const Statistics& statistics, bool overwrite) {
        using Result = CloudResult<Done>;
        if (!user) return Result::Failure(kNotSignedIn, "no user is signed in");
        if (!db) return Result::Failure(openError);
        if (Result row = SaveUser(*user, false); !row.Ok()) return row;
        // updated_at orders equal values by when they were reached: milliseconds, kept strictly
        // after every earlier update so that two in one millisecond still have an order.
        static constexpr const char* kKeepBest =
            "INSERT INTO statistics(user_id, name, value, updated_at) VALUES (?, ?, ?, "
            "MAX(?, (SELECT COALESCE(MAX(updated_at), 0) + 1 FROM statistics))) "
            "ON CONFLICT(user_id, name) DO UPDATE SET value = MAX(value, excluded.value), "
            "updated_at = CASE WHEN excluded.value > value THEN excluded.updated_at ELSE updated_at END";
        static constexpr const char* kReplace =
            "INSERT INTO statistics(user_id, name, value, updated_at) VALUES (?, ?, ?, "
            "MAX(?, (SELECT COALESCE(MAX(updated_at), 0) + 1 FROM statistics))) "
            "ON CONFLICT(user_id, name) DO UPDATE SET value = excluded.value, "
            "updated_at = CASE WHEN excluded.value <> value THEN excluded.updated_at ELSE updated_at END";
        for (const auto& [name, value] : statistics) {
            Statement upsert(db, overwrite ? kReplace : kKeepBest);
            upsert.Bind(1, user->objectId).Bind(2, name).Bind(3, value).Bind(4, NowMs());
            upsert.Step();
            if (upsert.Code() != SQLITE_DONE) return Result::Failure(LastError("update statistic " + name));
        }
        return Result::Success({});
    }

    CloudResult<std::vector<Ranking>> Top(const LeaderboardQuery& query) {
        using Result = CloudResult<std::vector<Ranking>>;
        if (!db) return Result::Failure(openError);
        if (query.memberType != "_User")
            return Result::Failure(SQLITE_MISMATCH, "no leaderboard of member type " + query.memberType);
        const bool withNickname = std::find(query.selectUserKeys.begin(), query.selectUserKeys.end(), "nickname") !=
                                  query.selectUserKeys.end();
        const int skip = std::max(query.skip, 0);
        Statement top(db,
                      "SELECT u.nickname, s.value FROM statistics s JOIN users u ON u.object_id = s.user_id "
                      "WHERE s.name = ? ORDER BY s.value DESC, s.updated_at ASC LIMIT ? OFFSET ?");
        top.Bind(1, query.statisticName).Bind(2, std::max(query.limit, 0)).Bind(3, skip);
        std::vector<Ranking> rankings;
        while (top.Step()) {
            Ranking r;
            r.position = skip + static_cast<int>(rankings.size());
            if (withNickname && !top.IsNull(0)) r.nickname = top.Text(0);
            r.value = top.Double(1);
            rankings.push_back(std::move(r));
        }
        if (top.Code() != SQLITE_DONE) return Result::Failure(LastError("read leaderboard"));
        return Result::Success(std::move(rankings));
    }

    std::vector<std::tuple<std::string, std::string, bool>> Users() {
        std::vector<std::tuple<std::string, std::string, bool>> users;
        if (!db) return users;
        Statement all(db, "SELECT object_id, nickname, is_seed FROM users ORDER BY object_id");
        while (all.Step()) users.emplace_back(all.Text(0), all.Text(1), all.Int(2) != 0);
        return users;
    }
};

// ---------------------------------------------------------------------------------------------
// The worker: one thread that runs the store's jobs in the order they were posted.

struct LocalCloudService::Worker {
    explicit Worker(std::filesystem::path file, std::uint32_t pickSeed) {
        store.file = std::move(file);
        store.pick = Random(pickSeed);
        thread = std::thread([this] { Loop(); });
    }
    /// Runs what is still queued, then closes the store.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }

    /// Queues `job`; answers its ticket (main loop only).
    std::uint64_t Post(std::function<void(Store&)> job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
        return ++issued;
    }

    /// Blocks until the job of `ticket` has run; for callers without a frame loop.
    void WaitFor(std::uint64_t ticket) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return completed.load(std::memory_order_acquire) >= ticket; });
    }

    /// Whether answer number `answer`, of job `job`, may be handed over now in `scene`: its job
    /// has run and every earlier answer has been handed over. `inWaitPass`: asked in the frame's
    /// pass over the waits, where an answer found ready just before this one in the same pass
    /// resumes before it too, so answers that become ready together go in one frame.
    bool MayHand(const Scene& scene, std::uint64_t job, std::uint64_t answer, bool inWaitPass) {
        const long frame = scene.clock().FrameCount();
        const bool sameFrame = &scene == seenScene && frame == seenFrame;
        if (!sameFrame) {
            // One reading per frame, so every answer of the frame sees the same jobs done.
            seenScene = &scene;
            seenFrame = frame;
            seen = completed.load(std::memory_order_acquire);
            readyUpTo = 0;
        }
        if (seen < job) return false;
        if (answersHanded + 1 < answer && !(inWaitPass && readyUpTo + 1 >= answer)) return false;
        if (inWaitPass) readyUpTo = std::max(readyUpTo, answer);
        return true;
    }

    /// Takes the next answer number (main loop only).
    std::uint64_t NextAnswer() { return ++answersIssued; }
    /// Posted and not yet run; answers not yet handed over (main loop only).
    std::uint64_t Queued() const { return issued - completed.load(std::memory_order_acquire); }
    std::uint64_t Unhanded() const { return answersIssued - answersHanded; }
    /// Answer `answer` has been handed over, or will never be (its waiter is gone).
    void Handed(std::uint64_t answer) { answersHanded = std::max(answersHanded, answer); }

    /// Writes the store's log lines (main loop only).
    void FlushLogs() {
        std::vector<Log::Line> lines;
        {
            std::lock_guard lock(store.logMutex);
            lines.swap(store.logs);
        }
        for (const Log::Line& line : lines) Log::Write(line.level, line.text);
    }

    Store store;
    std::atomic<std::uint64_t> completed{0};

private:
    void Loop() {
        for (;;) {
            std::function<void(Store&)> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (jobs.empty()) break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            try {
                job(store);
            } catch (...) {
                store.Note(Log::Level::Error, Log::Described("a cloud store job failed"));
            }
            {
                std::lock_guard lock(mutex);
                completed.fetch_add(1, std::memory_order_release);
            }
            finished.notify_all();
        }
        store.Close();
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<std::function<void(Store&)>> jobs;
    bool stopping = false;
    // Main loop only.
    std::uint64_t issued = 0;
    std::uint64_t answersIssued = 0;
    std::uint64_t answersHanded = 0;
    const Scene* seenScene = nullptr;
    long seenFrame = -1;
    std::uint64_t seen = 0;
    std::uint64_t readyUpTo = 0;
    std::thread thread;
};

template <typename T>
struct LocalCloudService::Pending {
    std::uint64_t job = 0;
    std::uint64_t answer = 0;
    /// Written by the worker before its job counts as completed.
    std::optional<CloudResult<T>> result;
};

namespace {

/// Waits until the worker may hand an answer over (see Worker::MayHand).
template <typename Worker>
struct HandOver {
    Worker* worker;
    Scene* scene;
    std::uint64_t job;
    std::uint64_t answer;

    bool await_ready() const { return worker->MayHand(*scene, job, answer, false); }
    void await_suspend(std::coroutine_handle<> h) const {
        Worker* w = worker;
        Scene* s = scene;
        const std::uint64_t j = job, a = answer;
        scene->tasks().WaitUntil(h, [w, s, j, a] { return w->MayHand(*s, j, a, true); });
    }
    void await_resume() const noexcept {}
};

}  // namespace

template <typename T>
Task<CloudResult<T>> LocalCloudService::Run(std::function<CloudResult<T>(Store&)> job) {
    auto pending = std::make_shared<Pending<T>>();
    pending->job = worker_->Post([pending, job = std::move(job)](Store& store) {
        try {
            pending->result = job(store);
        } catch (const std::exception& e) {
            pending->result = CloudResult<T>::Failure(SQLITE_ERROR, e.what());
        } catch (...) {
            pending->result = CloudResult<T>::Failure(SQLITE_ERROR, "unknown failure");
        }
    });
    pending->answer = worker_->NextAnswer();
    return Deliver<T>(worker_, std::move(pending));
}

template <typename T>
Task<CloudResult<T>> LocalCloudService::Deliver(std::shared_ptr<Worker> worker, std::shared_ptr<Pending<T>> pending) {
    // Also when the scene goes away with this waiting, so later answers do not wait for it.
    struct Handed {
        Worker* worker;
        std::uint64_t answer;
        ~Handed() { worker->Handed(answer); }
    };
    const Handed handed{worker.get(), pending->answer};
    if (Scene* scene = Scene::Current()) {
        co_await Tasks::NextFrame(*scene);
        const HandOver<Worker> turn{worker.get(), scene, pending->job, pending->answer};
        co_await turn;
    } else {
        worker->WaitFor(pending->job);
    }
    worker->FlushLogs();
    co_return std::move(*pending->result);
}

// ---------------------------------------------------------------------------------------------

std::filesystem::path LocalCloudService::DefaultFile() { return Files::DataDir() / "cloud.db"; }

LocalCloudService::LocalCloudService(std::filesystem::path file, std::function<std::vector<SeedSnapshot>()> seeds,
                                     std::uint32_t pickSeed)
    : file_(std::move(file)), worker_(std::make_shared<Worker>(file_, pickSeed)), nicknamePick_(pickSeed + 1) {
    worker_->Post([seeds = std::move(seeds)](Store& store) {
        if (store.Open(seeds)) return;
        store.Close();
        store.Note(Log::Level::Error, fmt::format("the cloud store {} cannot be used: {}; every cloud call fails",
                                                  store.file.string(), store.openError.message));
    });
}

LocalCloudService::~LocalCloudService() = default;

bool LocalCloudService::IsOpen() const {
    worker_->WaitFor(1);
    worker_->FlushLogs();
    return worker_->store.db != nullptr;
}

int LocalCloudService::QueuedJobs() const { return int(worker_->Queued()); }

int LocalCloudService::AnswersOnTheirWay() const { return int(worker_->Unhanded()); }

void LocalCloudService::UseProfileFolder(std::filesystem::path folder) { profileFolder_ = std::move(folder); }
void LocalCloudService::SetDesiredNickname(std::string nickname) { desiredNickname_ = std::move(nickname); }
void LocalCloudService::SetNicknameChoices(std::vector<std::string> names) { nicknameChoices_ = std::move(names); }

void LocalCloudService::InitSdk(const SdkSettings&) {}
void LocalCloudService::InitAgeCheck(const AgeCheckSettings&, AgeCheckCallback) {}
void LocalCloudService::StartAgeCheck(const std::string&) {}

Task<CloudResult<CloudUser>> LocalCloudService::Login() {
    worker_->FlushLogs();
    const std::filesystem::path folder = profileFolder_.empty() ? Files::DataDir() : profileFolder_;
    auto pick = [this]() -> std::string {
        if (nicknameChoices_.empty()) return {};
        return nicknameChoices_[std::size_t(
            nicknamePick_.RangeExclusive(0, static_cast<int>(nicknameChoices_.size())))];
    };
    const std::optional<CloudUser> session = folder == signedInFolder_ ? signedIn_ : std::nullopt;
    CloudUser user = SignInLocalProfile(folder, desiredNickname_, pick, session);
    signedIn_ = user;
    signedInFolder_ = folder;
    // The leaderboard names users from the store; the login does not wait for it, since a locked
    // or broken store must not keep the player out.
    worker_->Post([user](Store& store) {
        if (!store.db) return;
        store.ownUsers.insert(user.objectId);
        if (CloudResult<Done> saved = store.SaveUser(user, false); !saved.Ok())
            store.Note(Log::Level::Error,
                       "the signed-in user could not be written to the cloud store: " + saved.error.message);
    });
    return AnswerLater(CloudResult<CloudUser>::Success(std::move(user)));
}

Task<CloudResult<std::string>> LocalCloudService::SaveRankData(const RankData& object) {
    worker_->FlushLogs();
    return Run<std::string>([object](Store& store) { return store.Save(object, false); });
}

Task<CloudResult<std::string>> LocalCloudService::FirstRankDataOfRound(int round) {
    worker_->FlushLogs();
    std::optional<std::string> me;
    if (signedIn_) me = signedIn_->objectId;
    return Run<std::string>([round, me](Store& store) { return store.Query(round, me); });
}

Task<CloudResult<Done>> LocalCloudService::UpdateStatistics(const Statistics& statistics, bool overwrite) {
    worker_->FlushLogs();
    return Run<Done>([user = signedIn_, statistics, overwrite](Store& store) {
        CloudResult<Done> result = store.Update(user, statistics, overwrite);
        if (!result.Ok()) store.Note(Log::Level::Error, "the statistics could not be written: " + result.error.message);
        return result;
    });
}

Task<CloudResult<std::vector<Ranking>>> LocalCloudService::LeaderboardTop(const LeaderboardQuery& query) {
    worker_->FlushLogs();
    return Run<std::vector<Ranking>>([query](Store& store) { return store.Top(query); });
}

std::vector<std::tuple<std::string, std::string, bool>> LocalCloudService::Users() {
    auto users = std::make_shared<std::vector<std::tuple<std::string, std::string, bool>>>();
    worker_->WaitFor(worker_->Post([users](Store& store) { *users = store.Users(); }));
    worker_->FlushLogs();
    return std::move(*users);
}

}  // namespace Platform::Cloud
