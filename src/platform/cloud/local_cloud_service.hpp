#pragma once
// The cloud data service on an SQLite file, so that a machine's profiles share their snapshots.
#include "platform/cloud/cloud_service.hpp"
#include "platform/core/random.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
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
    static constexpr int kSchemaVersion = 1;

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
    const std::filesystem::path& File() const { return file_; }

    Task<CloudResult<std::string>> SaveRankData(const RankData& object) override;
    /// One of the round's snapshots, picked at random.
    Task<CloudResult<std::string>> FirstRankDataOfRound(int round) override;

    /// Every user row as (object id, nickname, is seed), in object id order; for tools and tests.
    std::vector<std::tuple<std::string, std::string, bool>> Users();

private:
    bool Open(const std::function<std::vector<SeedSnapshot>()>& seeds);
    bool OpenFile();
    bool Create(const std::function<std::vector<SeedSnapshot>()>& seeds);
    void Close();
    CloudResult<std::string> Save(const RankData& object, bool seed);
    CloudResult<std::string> Query(int round);
    CloudError LastError(std::string_view what) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    CloudError openError_;
    Random pick_;
};

}  // namespace Platform::Cloud
