#pragma once
// The game's bridge to the platform's services: the login and its age check, snapshot saves and
// the opponent query, and the leaderboard's statistic.
#include "game/ghost_snapshots.hpp"
#include "platform/cloud/cloud_service.hpp"
#include "platform/cloud/local_cloud_service.hpp"
#include "platform/core/tasks.hpp"
#include "toolkit/super_singleton.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Input;
}

namespace Velk::Engine {

class TapTapLoginManager : public Velk::Tool::SuperSingleton<TapTapLoginManager> {
public:
    static constexpr std::string_view kTypeName = "TapTapLoginManager";
    /// GetGameData's answer when there is no snapshot to give.
    static constexpr const char* kNoSnapshot = "NOT";
    /// The leaderboard's statistic.
    static constexpr const char* kRankStatistic = "Rank";
    /// What the developer key writes.
    static constexpr int kDeveloperRank = 20;
    static constexpr char kDeveloperKey = 'm';

    /// The signed-in platform user; absent until a login succeeds, then kept (there is no
    /// sign-out).
    std::optional<Platform::Cloud::CloudUser> tdsUser;

    /// What a new local store starts with: the ghost backpacks (GhostSnapshots). Unset: nothing.
    std::function<std::vector<Platform::Cloud::SeedSnapshot>()> SeedSnapshots = GhostSnapshots;

    /// Uses the local store in `file` from now on; the store, for its login settings.
    std::shared_ptr<Platform::Cloud::LocalCloudService> OpenLocalCloud(const std::filesystem::path& file);
    /// Uses `cloud` from now on (tests: a fake). Shared, so answers on their way stay valid.
    void UseCloud(std::shared_ptr<Platform::Cloud::CloudService> cloud);
    /// The service in use; the local store in the data folder unless another was set.
    std::shared_ptr<Platform::Cloud::CloudService> Cloud();

    /// The SDK with the build's settings, then the age-check module and its callback.
    void Start() override;
    /// The developer key, in debug builds only.
    void Update() override;

    /// Signs the player in; started and not awaited. On success the player's name becomes the
    /// nickname, the age check starts, the main menu opens and the login screen closes. A press
    /// while a login is pending, and a success that comes after the login screen was closed,
    /// change nothing.
    Platform::Task<> LoginAsync();
    bool LoginPending() const { return loginPending_; }

    /// Starts saving one "RankData" object owned by the signed-in user and returns at once; a
    /// failure is only logged.
    void SaveData(int Rank, int Round, std::string data);
    /// The "data" of a "RankData" object of the round, or "NOT" on any error (logged). Never
    /// fails. `rank` and `limit` are not used by the query.
    Platform::Task<std::string> GetGameData(int rank, int limit, int Round);

    /// Sends the score as the statistic "Rank" (a double), overwriting off; not awaited, and its
    /// outcome only logged.
    void setRank(int SCore);
    /// When `key` went down in this frame of `input` and a user is signed in, "Rank" becomes
    /// kDeveloperRank in the same way. The per-frame step calls it in debug builds.
    void CheckDeveloperKey(const Platform::Input& input);

private:
    void SendRank(double value);

    std::shared_ptr<Platform::Cloud::CloudService> cloud_;
    std::shared_ptr<Platform::Cloud::LocalCloudService> local_;
    bool loginPending_ = false;
};

}  // namespace Velk::Engine
