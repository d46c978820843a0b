#pragma once
// The cloud data service on an SQLite file, so that a machine's profiles share their snapshots.
#include "platform/cloud/cloud_service.hpp"
#include "platform/core/random.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

struct sqlite3;

namespace Platform::Cloud {

/// A snapshot a new store starts with, owned by a seed user.
struct SeedSnapshot {
    CloudUser owner;
    int Rank = 0;
    int Round = 0;
    std::string data;
};

class LocalCloudService : public CloudService {
public:
    /// The schema version kept in the file's user_version.
    static constexpr int kSchemaVersion = 2;

    /// "cloud.db" in the data folder, beside the save store's folder.
    static std::filesystem::path DefaultFile();

    /// Opens the store, or creates it with the snapshots `seeds` gives (called only then). A
    /// file that is not a sound database is moved aside as "<file>.corrupt-<time>" and a new one
    /// made; a store that still cannot be opened (or has a newer schema) answers every call with
    /// an error. `pickSeed` seeds the choice among a round's snapshots.
    explicit LocalCloudService(std::filesystem::path file, std::function<std::vector<SeedSnapshot>()> seeds = {},
                               std::uint32_t pickSeed = std::random_device{}());
    ~LocalCloudService() override;
    LocalCloudService(const LocalCloudService&) = delete;
    LocalCloudService& operator=(const LocalCloudService&) = delete;

    bool IsOpen() const { return db_ != nullptr; }

    /// The data folder whose profile the login signs in; Files::DataDir() unless set.
    void UseProfileFolder(std::filesystem::path folder);
    /// The nickname the next logins give the profile (the player's chosen name); empty: the
    /// profile keeps its own. Made plain text, at most kMaxNicknameLength characters.
    void SetDesiredNickname(std::string nickname);
    /// The names a profile without a nickname takes one of, picked once and kept (the game's own
    /// list). Without them such a profile signs in without a nickname.
    void SetNicknameChoices(std::vector<std::string> names);

    /// No-ops: there is no SDK and no age check here; the callback is never called.
    void InitSdk(const SdkSettings& settings) override;
    void InitAgeCheck(const AgeCheckSettings& settings, AgeCheckCallback callback) override;
    void StartAgeCheck(const std::string& objectId) override;
    /// The profile of the profile folder (see SetDesiredNickname); never fails, also when the
    /// store cannot be used.
    Task<CloudResult<CloudUser>> Login() override;
    const std::filesystem::path& File() const { return file_; }

    Task<CloudResult<std::string>> SaveRankData(const RankData& object) override;
    /// One of the round's snapshots, picked at random.
    Task<CloudResult<std::string>> FirstRankDataOfRound(int round) override;

    /// With `overwrite` off the best value is kept and its time moves only when the value does;
    /// with it on the value is replaced.
    Task<CloudResult<Done>> UpdateStatistics(const Statistics& statistics, bool overwrite) override;
    /// Member type "_User" only; the current version whatever is asked.
    Task<CloudResult<std::vector<Ranking>>> LeaderboardTop(const LeaderboardQuery& query) override;

    /// Every user row as (object id, nickname, is seed), in object id order; for tools and tests.
    std::vector<std::tuple<std::string, std::string, bool>> Users();

private:
    bool Open(const std::function<std::vector<SeedSnapshot>()>& seeds);
    bool OpenFile();
    bool Create(const std::function<std::vector<SeedSnapshot>()>& seeds);
    void Close();
    CloudResult<std::string> Save(const RankData& object, bool seed);
    CloudResult<std::string> Query(int round);
    CloudResult<Done> SaveUser(const CloudUser& user);
    CloudResult<Done> Update(const Statistics& statistics, bool overwrite);
    CloudResult<std::vector<Ranking>> Top(const LeaderboardQuery& query);
    bool Migrate(std::int64_t from);
    CloudError LastError(std::string_view what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    CloudError openError_;
    Random pick_;
    std::filesystem::path profileFolder_;
    std::string desiredNickname_;
    std::vector<std::string> nicknameChoices_;
    std::optional<CloudUser> signedIn_;
};

}  // namespace Platform::Cloud
