#pragma once
// The cloud data service on an SQLite file, so that a machine's profiles share their snapshots
// and one leaderboard.
#include "platform/cloud/cloud_service.hpp"
#include "platform/core/random.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace Platform::Cloud {

/// A snapshot a new store starts with, owned by a seed user.
struct SeedSnapshot {
    CloudUser owner;
    int Rank = 0;
    int Round = 0;
    std::string data;
};

/// Every statement runs on a worker thread of the service, one at a time in call order, so a
/// locked or slow file never holds up a frame; the answers come back on the main loop on a later
/// frame, in call order, and the worker's log lines are written there too.
class LocalCloudService : public CloudService {
public:
    /// The schema version kept in the file's user_version.
    static constexpr int kSchemaVersion = 2;

    /// "cloud.db" in the data folder, beside the save store's folder.
    static std::filesystem::path DefaultFile();

    /// Starts opening the store on the worker, or creating it with the snapshots `seeds` gives
    /// (called on the worker, only when creating or migrating: it must touch no scene and no log); an older schema is migrated in
    /// place, its rows kept and the seeds of rounds it has none for added. A file that is not a
    /// sound database is moved aside as "<file>.corrupt-<time>" and a new one made; a store that
    /// still cannot be opened (or has a newer schema) answers every call with an error. `pickSeed`
    /// seeds the choice among a round's snapshots and of a new profile's nickname.
    explicit LocalCloudService(std::filesystem::path file, std::function<std::vector<SeedSnapshot>()> seeds = {},
                               std::uint32_t pickSeed = std::random_device{}());
    /// Answers still on their way keep the worker until they are handed over.
    ~LocalCloudService() override;
    LocalCloudService(const LocalCloudService&) = delete;
    LocalCloudService& operator=(const LocalCloudService&) = delete;

    /// Waits for the opening; for tools and tests.
    bool IsOpen() const;
    const std::filesystem::path& File() const { return file_; }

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
    /// The profile of the profile folder (see SetDesiredNickname), also written to the store's
    /// users. Never fails, also when the store cannot be used, and answers on the next frame
    /// without waiting for the store.
    Task<CloudResult<CloudUser>> Login() override;

    Task<CloudResult<std::string>> SaveRankData(const RankData& object) override;
    /// One of the round's snapshots, in this order: another user's (picked at random among
    /// them), else one of the signed-in or saving user's from an earlier run (at random), else
    /// one this service saved (at random).
    Task<CloudResult<std::string>> FirstRankDataOfRound(int round) override;

    /// With `overwrite` off the best value is kept and its time moves only when the value does;
    /// with it on the value is replaced. A failure is also logged.
    Task<CloudResult<Done>> UpdateStatistics(const Statistics& statistics, bool overwrite) override;
    /// Member type "_User" only; the current version whatever is asked. Equal values come in the
    /// order they were reached.
    Task<CloudResult<std::vector<Ranking>>> LeaderboardTop(const LeaderboardQuery& query) override;

    /// Jobs posted to the worker and not yet run, and answers not yet handed over to the frame
    /// loop; main loop only, for diagnostics.
    int QueuedJobs() const;
    int AnswersOnTheirWay() const;

    /// Every user row as (object id, nickname, is seed), in object id order; waits for the
    /// worker. For tools and tests.
    std::vector<std::tuple<std::string, std::string, bool>> Users();

private:
    // Both live in the .cpp: the SQL and its connection, and the thread that runs it.
    struct Store;
    struct Worker;
    template <typename T>
    struct Pending;

    template <typename T>
    Task<CloudResult<T>> Run(std::function<CloudResult<T>(Store&)> job);
    template <typename T>
    static Task<CloudResult<T>> Deliver(std::shared_ptr<Worker> worker, std::shared_ptr<Pending<T>> pending);

    std::filesystem::path file_;
    std::shared_ptr<Worker> worker_;
    Random nicknamePick_;
    std::filesystem::path profileFolder_;
    std::string desiredNickname_;
    std::vector<std::string> nicknameChoices_;
    std::optional<CloudUser> signedIn_;
    std::filesystem::path signedInFolder_;
};

}  // namespace Platform::Cloud
