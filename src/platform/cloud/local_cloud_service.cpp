#include "platform/cloud/local_cloud_service.hpp"

#include "platform/cloud/local_profile.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <sqlite3.h>

#include <algorithm>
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

    std::int64_t v = 0;
    {
        Statement version(db_, "PRAGMA user_version");
        if (!version.Step()) {
            openError_ = LastError("user_version");
            return false;
        }
        v = version.Int(0);
    }
    if (v == kSchemaVersion) return true;
    if (v < 0 || v > kSchemaVersion) {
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
    // Another process may have made or migrated the store while this one waited for the lock.
    std::int64_t v = -1;
    {
        Statement again(db_, "PRAGMA user_version");
        if (again.Step()) v = again.Int(0);
    }
    bool ok = v >= 0 && v <= kSchemaVersion;
    if (ok && v == 0) {
        ok = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
        if (ok && seeds) {
            for (const SeedSnapshot& s : seeds()) {
                if (!Save({s.Rank, s.data, s.Round, s.owner}, true).Ok()) {
                    ok = false;
                    break;
                }
            }
        }
    }
    if (ok && v < kSchemaVersion) ok = Migrate(v == 0 ? 1 : v);
    if (ok && v < kSchemaVersion)
        ok = sqlite3_exec(db_, SetVersionSql(kSchemaVersion).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        openError_ = v > kSchemaVersion ? CloudError{SQLITE_MISMATCH, "schema version " + std::to_string(v) +
                                                                          " is not " + std::to_string(kSchemaVersion)}
                                        : LastError("create");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

bool LocalCloudService::Migrate(std::int64_t from) {
    // Each step takes the store one version up; the rows already there stay as they are.
    if (from <= 1 && sqlite3_exec(db_, kStatisticsSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    return true;
}

CloudResult<Done> LocalCloudService::SaveUser(const CloudUser& user) {
    // A seed user's row keeps its flag; a player's nickname follows the latest login or save.
    Statement row(db_,
                  "INSERT INTO users(object_id, nickname, is_seed, created_at) VALUES (?, ?, 0, ?) "
                  "ON CONFLICT(object_id) DO UPDATE SET nickname = excluded.nickname");
    row.Bind(1, user.objectId).BindOptional(2, user.nickname).Bind(3, Now());
    row.Step();
    if (row.Code() != SQLITE_DONE) return CloudResult<Done>::Failure(LastError("save user"));
    return CloudResult<Done>::Success({});
}

CloudResult<std::string> LocalCloudService::Save(const RankData& object, bool seed) {
    using Result = CloudResult<std::string>;
    if (!db_) return Result::Failure(openError_);
    const std::int64_t now = Now();
    Statement user(db_,
                   "INSERT INTO users(object_id, nickname, is_seed, created_at) VALUES (?, ?, ?, ?) "
                   "ON CONFLICT(object_id) DO UPDATE SET nickname = excluded.nickname");
    user.Bind(1, object.tdsUser.objectId).BindOptional(2, object.tdsUser.nickname).Bind(3, seed ? 1 : 0).Bind(4, now);
    user.Step();
    if (user.Code() != SQLITE_DONE) return Result::Failure(LastError("save user"));
    Statement insert(db_, "INSERT INTO rank_data(rank, data, round, user_id, created_at) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, object.Rank)
        .Bind(2, object.data)
        .Bind(3, object.Round)
        .Bind(4, object.tdsUser.objectId)
        .Bind(5, now);
    insert.Step();
    if (insert.Code() != SQLITE_DONE) return Result::Failure(LastError("save RankData"));
    return Result::Success(std::to_string(sqlite3_last_insert_rowid(db_)));
}

CloudResult<std::string> LocalCloudService::Query(int round) {
    using Result = CloudResult<std::string>;
    if (!db_) return Result::Failure(openError_);
    Statement count(db_, "SELECT COUNT(*) FROM rank_data WHERE round = ?");
    count.Bind(1, round);
    if (!count.Step()) return Result::Failure(LastError("query RankData"));
    const std::int64_t n = count.Int(0);
    if (n == 0) return Result::Failure(kNoMatch, "no RankData object for Round " + std::to_string(round));
    // Our own seeded pick rather than random() in SQL, so tests can fix it.
    const int offset = pick_.RangeExclusive(0, static_cast<int>(std::min<std::int64_t>(n, INT32_MAX)));
    Statement pick(db_, "SELECT data FROM rank_data WHERE round = ? ORDER BY id LIMIT 1 OFFSET ?");
    pick.Bind(1, round).Bind(2, offset);
    if (!pick.Step()) return Result::Failure(LastError("query RankData"));
    return Result::Success(pick.Text(0));
}

CloudResult<Done> LocalCloudService::Update(const Statistics& statistics, bool overwrite) {
    using Result = CloudResult<Done>;
    if (!signedIn_) return Result::Failure(kNotSignedIn, "no user is signed in");
    if (!db_) return Result::Failure(openError_);
    if (Result user = SaveUser(*signedIn_); !user.Ok()) return user;
    // updated_at orders equal values by when they were reached: a clock in milliseconds, kept
    // strictly after every earlier update so two in one millisecond still have an order.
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
        Statement upsert(db_, overwrite ? kReplace : kKeepBest);
        upsert.Bind(1, signedIn_->objectId).Bind(2, name).Bind(3, value).Bind(4, NowMs());
        upsert.Step();
        if (upsert.Code() != SQLITE_DONE) return Result::Failure(LastError("update statistic " + name));
    }
    return Result::Success({});
}

CloudResult<std::vector<Ranking>> LocalCloudService::Top(const LeaderboardQuery& query) {
    using Result = CloudResult<std::vector<Ranking>>;
    if (!db_) return Result::Failure(openError_);
    if (query.memberType != "_User")
        return Result::Failure(SQLITE_MISMATCH, "no leaderboard of member type " + query.memberType);
    const bool withNickname =
        std::find(query.selectUserKeys.begin(), query.selectUserKeys.end(), "nickname") != query.selectUserKeys.end();
    const int skip = std::max(query.skip, 0);
    Statement top(db_,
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

void LocalCloudService::UseProfileFolder(std::filesystem::path folder) { profileFolder_ = std::move(folder); }
void LocalCloudService::SetDesiredNickname(std::string nickname) { desiredNickname_ = std::move(nickname); }
void LocalCloudService::SetNicknameChoices(std::vector<std::string> names) { nicknameChoices_ = std::move(names); }

void LocalCloudService::InitSdk(const SdkSettings&) {}
void LocalCloudService::InitAgeCheck(const AgeCheckSettings&, AgeCheckCallback) {}
void LocalCloudService::StartAgeCheck(const std::string&) {}

Task<CloudResult<CloudUser>> LocalCloudService::Login() {
    const std::filesystem::path folder = profileFolder_.empty() ? Files::DataDir() : profileFolder_;
    auto pick = [this]() -> std::string {
        if (nicknameChoices_.empty()) return {};
        return nicknameChoices_[std::size_t(pick_.RangeExclusive(0, static_cast<int>(nicknameChoices_.size())))];
    };
    CloudUser user = SignInLocalProfile(folder, desiredNickname_, pick);
    signedIn_ = user;
    // The leaderboard names users from the store's users table; a failure here costs only that.
    if (db_)
        if (CloudResult<Done> saved = SaveUser(user); !saved.Ok())
            Log::Error("the signed-in user could not be written to the cloud store: {}", saved.error.message);
    return AnswerLater(CloudResult<CloudUser>::Success(std::move(user)));
}

Task<CloudResult<std::string>> LocalCloudService::SaveRankData(const RankData& object) {
    return AnswerLater(Save(object, false));
}

Task<CloudResult<std::string>> LocalCloudService::FirstRankDataOfRound(int round) { return AnswerLater(Query(round)); }

Task<CloudResult<Done>> LocalCloudService::UpdateStatistics(const Statistics& statistics, bool overwrite) {
    CloudResult<Done> result = Update(statistics, overwrite);
    if (!result.Ok()) Log::Error("the statistics could not be written: {}", result.error.message);
    return AnswerLater(std::move(result));
}

Task<CloudResult<std::vector<Ranking>>> LocalCloudService::LeaderboardTop(const LeaderboardQuery& query) {
    return AnswerLater(Top(query));
}

std::vector<std::tuple<std::string, std::string, bool>> LocalCloudService::Users() {
    std::vector<std::tuple<std::string, std::string, bool>> users;
    if (!db_) return users;
    Statement all(db_, "SELECT object_id, nickname, is_seed FROM users ORDER BY object_id");
    while (all.Step()) users.emplace_back(all.Text(0), all.Text(1), all.Int(2) != 0);
    return users;
}

}  // namespace Platform::Cloud
