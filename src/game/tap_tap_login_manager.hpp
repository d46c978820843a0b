#pragma once
// The game's bridge to the platform's services: snapshot saves and the opponent query.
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

namespace Velk::Engine {

class TapTapLoginManager : public Velk::Tool::SuperSingleton<TapTapLoginManager> {
public:
    static constexpr std::string_view kTypeName = "TapTapLoginManager";
    /// GetGameData's answer when there is no snapshot to give.
    static constexpr const char* kNoSnapshot = "NOT";

    /// The signed-in user. Until a platform login exists: the local profile of the data folder,
    /// taken on the first cloud call.
    std::optional<Platform::Cloud::CloudUser> tdsUser;

    /// What a new local store starts with: the ghost backpacks of rounds 1 to 15. Unset: nothing.
    std::function<std::vector<Platform::Cloud::SeedSnapshot>()> SeedSnapshots = GhostSnapshots;

    /// Uses the local store in `file` from now on.
    void OpenLocalCloud(const std::filesystem::path& file);
    /// Uses `cloud` from now on (tests: a fake). Shared, so answers on their way stay valid.
    void UseCloud(std::shared_ptr<Platform::Cloud::CloudService> cloud);

    /// Starts saving one "RankData" object and returns at once; a failure is only logged.
    void SaveData(int Rank, int Round, std::string data);
    /// The "data" of a "RankData" object of the round, or "NOT" on any error (logged). Never
    /// fails. `rank` and `limit` are not used by the query.
    Platform::Task<std::string> GetGameData(int rank, int limit, int Round);

private:
    /// The service in use; the local store in the data folder unless another was set.
    std::shared_ptr<Platform::Cloud::CloudService> Cloud();
    const Platform::Cloud::CloudUser& User();

    std::shared_ptr<Platform::Cloud::CloudService> cloud_;
};

}  // namespace Velk::Engine
