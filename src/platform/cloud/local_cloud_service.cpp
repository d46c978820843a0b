#include "platform/cloud/local_cloud_service.hpp"

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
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

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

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
    Statement& Bind(int index, std::string_view text) {
        if (Ok()) rc_ = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    /// True while a row is there.
    bool Step() {
        if (!Ok()) return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool IsCorruption(int rc) { return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB; }

}  // namespace

std::filesystem::path LocalCloudService::DefaultFile() { return Files::DataDir() / "cloud.db"; }

LocalCloudService::LocalCloudService(std::filesystem::path file, std::function<std::vector<SeedSnapshot>()> seeds,
                                     std::uint32_t pickSeed)
    : file_(std::move(file)), pick_(pickSeed) {
    if (!Open(seeds)) {
        Close();
        Log::Error("the cloud store {} cannot be used: {}; every cloud call fails", file_.string(), openError_.message);
    }
}

LocalCloudService::~LocalCloudService() { Close(); }

void LocalCloudService::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

CloudError LocalCloudService::LastError(std::string_view what) const {
    if (!db_) return {SQLITE_CANTOPEN, std::string(what)};
    return {sqlite3_extended_errcode(db_), std::string(what) + ": " + sqlite3_errmsg(db_)};
}

bool LocalCloudService::OpenFile() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        openError_ = LastError("open");
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Profiles of one machine may share the file from two processes at once.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

bool LocalCloudService::Open(const std::function<std::vector<SeedSnapshot>()>& seeds) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!OpenFile()) return false;
        int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr);
        bool sound = rc == SQLITE_OK;
        if (sound) {
            Statement check(db_, "PRAGMA quick_check");
            sound = check.Step() && check.Text(0) == "ok";
            rc = check.Code();
        }
        if (sound) break;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && !IsCorruption(rc)) {
            // Locked, read-only, out of space: not the file's fault, so it is left as it is.
            openError_ = LastError("check");
            return false;
        }
        Close();
        if (attempt == 1) {
            openError_ = {SQLITE_CORRUPT, "a new store is corrupt at once"};
            return false;
        }
        const std::string aside = file_.string() + ".corrupt-" + std::to_string(Now());
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        if (ec) {
            openError_ = {SQLITE_CORRUPT, "corrupt, and it cannot be moved aside: " + ec.message()};
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            std::filesystem::rename(file_.string() + suffix, aside + suffix, ignored);
        }
        Log::Warning("the cloud store {} was corrupt; it is kept as {} and a new one is made", file_.string(), aside);
    }

    Statement version(db_, "PRAGMA user_version");
    if (!version.Step()) {
        openError_ = LastError("user_version");
        return false;
    }
    const std::int64_t v = version.Int(0);
    if (v == kSchemaVersion) return true;
    if (v != 0) {
        openError_ = {SQLITE_MISMATCH,
                      "schema version " + std::to_string(v) + " is not " + std::to_string(kSchemaVersion)};
        return false;
    }
    return Create(seeds);
}

bool LocalCloudService::Create(const std::function<std::vector<SeedSnapshot>()>& seeds) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        openError_ = LastError("begin");
        return false;
    }
    // Another process may have made the store while this one waited for the lock.
    Statement again(db_, "PRAGMA user_version");
    if (again.Step() && again.Int(0) == kSchemaVersion) {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        return true;
    }
    bool ok = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && seeds) {
        for (const SeedSnapshot& s : seeds()) {
            if (!Save({s.Rank, s.data, s.Round, s.owner}, true).Ok()) {
                ok = false;
                break;
            }
        }
    }
    // The version is a pragma, so it cannot be bound; it is our own constant.
    const std::string setVersion = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (ok) ok = sqlite3_exec(db_, setVersion.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        openError_ = LastError("create");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

CloudResult<std::string> LocalCloudService::Save(const RankData& object, bool seed) {
    using Result = CloudResult<std::string>;
    if (!db_) return Result::Failure(openError_.code, openError_.message);
    const std::int64_t now = Now();
    // A seed user's row keeps its flag; a player's nickname follows the latest save.
    Statement user(db_,
                   "INSERT INTO users(object_id, nickname, is_seed, created_at) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT(object_id) DO UPDATE SET nickname = excluded.nickname");
    user.Bind(1, object.tdsUser.objectId).Bind(2, object.tdsUser.nickname).Bind(3, seed ? 1 : 0).Bind(4, now);
    user.Step();
    if (user.Code() != SQLITE_DONE) {
        const CloudError e = LastError("save user");
        return Result::Failure(e.code, e.message);
    }
    Statement insert(db_, "INSERT INTO rank_data(rank, data, round, user_id, created_at) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, object.Rank)
        .Bind(2, object.data)
        .Bind(3, object.Round)
        .Bind(4, object.tdsUser.objectId)
        .Bind(5, now);
    insert.Step();
    if (insert.Code() != SQLITE_DONE) {
        const CloudError e = LastError("save RankData");
        return Result::Failure(e.code, e.message);
    }
    return Result::Success(std::to_string(sqlite3_last_insert_rowid(db_)));
}

CloudResult<std::string> LocalCloudService::Query(int round) {
    using Result = CloudResult<std::string>;
    if (!db_) return Result::Failure(openError_.code, openError_.message);
    Statement count(db_, "SELECT COUNT(*) FROM rank_data WHERE round = ?");
    count.Bind(1, round);
    if (!count.Step()) {
        const CloudError e = LastError("query RankData");
        return Result::Failure(e.code, e.message);
    }
    const std::int64_t n = count.Int(0);
    if (n == 0) return Result::Failure(kNoMatch, "no RankData object for Round " + std::to_string(round));
    // Our own seeded pick rather than random() in SQL, so tests can fix it.
    const int offset = pick_.RangeExclusive(0, static_cast<int>(std::min<std::int64_t>(n, INT32_MAX)));
    Statement pick(db_, "SELECT data FROM rank_data WHERE round = ? ORDER BY id LIMIT 1 OFFSET ?");
    pick.Bind(1, round).Bind(2, offset);
    if (!pick.Step()) {
        const CloudError e = LastError("query RankData");
        return Result::Failure(e.code, e.message);
    }
    return Result::Success(pick.Text(0));
}

Task<CloudResult<std::string>> LocalCloudService::SaveRankData(const RankData& object) {
    return AnswerLater(Save(object, false));
}

Task<CloudResult<std::string>> LocalCloudService::FirstRankDataOfRound(int round) { return AnswerLater(Query(round)); }

std::vector<std::tuple<std::string, std::string, bool>> LocalCloudService::Users() {
    std::vector<std::tuple<std::string, std::string, bool>> users;
    if (!db_) return users;
    Statement all(db_, "SELECT object_id, nickname, is_seed FROM users ORDER BY object_id");
    while (all.Step()) users.emplace_back(all.Text(0), all.Text(1), all.Int(2) != 0);
    return users;
}

}  // namespace Platform::Cloud
