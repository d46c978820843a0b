#include "game/tap_tap_login_manager.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/cloud/local_profile.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <exception>

namespace Velk::Engine {

PLATFORM_COMPONENT(TapTapLoginManager, "TapTapLoginManager");

namespace {
// Free of the manager, so an answer that comes after it is gone touches nothing of it.
Platform::Task<> ReportSave(Platform::Task<Platform::Cloud::CloudResult<std::string>> pending) {
    const Platform::Cloud::CloudResult<std::string> result = co_await pending;
    if (!result.Ok()) Platform::Log::Error("SaveData failed: {} (code {})", result.error.message, result.error.code);
}
}  // namespace

void TapTapLoginManager::OpenLocalCloud(const std::filesystem::path& file) {
    cloud_ = std::make_shared<Platform::Cloud::LocalCloudService>(file, SeedSnapshots);
}

void TapTapLoginManager::UseCloud(std::shared_ptr<Platform::Cloud::CloudService> cloud) { cloud_ = std::move(cloud); }

std::shared_ptr<Platform::Cloud::CloudService> TapTapLoginManager::Cloud() {
    if (!cloud_) OpenLocalCloud(Platform::Cloud::LocalCloudService::DefaultFile());
    return cloud_;
}

const Platform::Cloud::CloudUser& TapTapLoginManager::User() {
    if (!tdsUser) tdsUser = Platform::Cloud::LoadOrCreateLocalProfile(Platform::Files::DataDir());
    return *tdsUser;
}

void TapTapLoginManager::SaveData(int Rank, int Round, std::string data) {
    Platform::Cloud::RankData object;
    object.Rank = Rank;
    object.data = std::move(data);
    object.Round = Round;
    object.tdsUser = User();
    try {
        ReportSave(Cloud()->SaveRankData(object)).Forget();
    } catch (...) {
        Platform::Log::Failure("SaveData");
    }
}

Platform::Task<std::string> TapTapLoginManager::GetGameData(int rank, int limit, int Round) {
    (void)rank;
    (void)limit;
    std::shared_ptr<Platform::Cloud::CloudService> cloud = Cloud();
    std::string message;
    try {
        const Platform::Cloud::CloudResult<std::string> result = co_await cloud->FirstRankDataOfRound(Round);
        if (result.Ok()) co_return *result.value;
        message = result.error.message;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    Platform::Log::Error("Error fetching game data: " + message);
    co_return kNoSnapshot;
}

}  // namespace Velk::Engine
