/*
 * Sends login, snapshot and leaderboard calls through one shared cloud service, which is the local
 * store unless another was set. Start gives the service its settings and then the age check; a
 * successful login fills tdsUser, without which SaveData and the developer key do nothing. Calls
 * that return at once detach their task with Forget, so their outcome never reaches the caller.
 * The two coroutines that wait keep their own shared pointer to the service, so replacing it
 * meanwhile does not destroy it under them.
 */
#include "game/tap_tap_login_manager.hpp"

#include "battle/fighter/character.hpp"
#include "game/battle_manager.hpp"
#include "game/screens.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/cloud/local_profile.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/input/input.hpp"
#include "toolkit/ui_manager.hpp"

#include <exception>

namespace Velk::Engine {

PLATFORM_COMPONENT(TapTapLoginManager, "TapTapLoginManager");

namespace {
using Platform::Cloud::CloudResult;
using Platform::Cloud::CloudService;
using Platform::Cloud::CloudUser;

// Free of the manager, so an answer that comes after it is gone touches nothing of it.
Platform::Task<> ReportSave(Platform::Task<CloudResult<std::string>> pending) {
    // The parameter is taken by value, so the pending task lives in this coroutine's frame and
    // outlasts the SaveData call that started it.
    const CloudResult<std::string> result = co_await pending;
    if (!result.Ok()) Platform::Log::Error("SaveData failed: {} (code {})", result.error.message, result.error.code);
}

void OnAgeCheck(int code, const std::string& message) {
    Platform::Log::Info("code: {0} error Message: {1}", code, message);
}
}  // namespace

std::shared_ptr<Platform::Cloud::LocalCloudService> TapTapLoginManager::OpenLocalCloud(
    const std::filesystem::path& file) {
    // SeedSnapshots is read here, so a different seed source has to be assigned before the store
    // is opened.
    local_ = std::make_shared<Platform::Cloud::LocalCloudService>(file, SeedSnapshots);
    // Both pointers name the same object: a set local_ means the service in use is the local one,
    // which LoginAsync relies on.
    cloud_ = local_;
    return local_;
}

void TapTapLoginManager::UseCloud(std::shared_ptr<CloudService> cloud) {
    cloud_ = std::move(cloud);
    // Keeps that rule; otherwise LoginAsync would hand nickname choices to a store that is no
    // longer in use.
    local_.reset();
}

std::shared_ptr<CloudService> TapTapLoginManager::Cloud() {
    // Created on first use, so a service set before Start runs keeps the default file from being
    // opened at all.
    if (!cloud_) OpenLocalCloud(Platform::Cloud::LocalCloudService::DefaultFile());
    return cloud_;
}

void TapTapLoginManager::Start() {
    try {
        const Platform::Cloud::SdkSettings settings = Platform::Cloud::BuildSdkSettings();
        std::shared_ptr<CloudService> cloud = Cloud();
        // A throw here skips the rest, so the age check is set up only after the SDK has accepted
        // its settings.
        cloud->InitSdk(settings);
        Platform::Cloud::AgeCheckSettings ageCheck;
        ageCheck.gameId = settings.clientId;
        ageCheck.useAgeRange = true;
        ageCheck.showSwitchAccount = false;
        // The lambda captures nothing, so the service may keep it and call it after this manager
        // is gone.
        cloud->InitAgeCheck(ageCheck, [](int code, std::string message) { OnAgeCheck(code, message); });
    } catch (...) {
        Platform::Log::Failure("the platform SDK's start");
    }
}

void TapTapLoginManager::Update() {
#ifndef NDEBUG
    if (const Platform::Input* input = Platform::Input::Of(scene())) CheckDeveloperKey(*input);
#endif
}

void TapTapLoginManager::CheckDeveloperKey(const Platform::Input& input) {
    if (input.GetKeyDown(kDeveloperKey) && tdsUser) SendRank(kDeveloperRank);
}

Platform::Task<> TapTapLoginManager::LoginAsync() {
    // One login at a time: a second success would open the main menu into a second entry.
    if (loginPending_) co_return;
    // Set before the first suspension, so a second press already sees it. Both the catch below and
    // the path after the answer must clear it, or no later login could start.
    loginPending_ = true;
    // The manager may be destroyed while the login waits. After the co_await its members are
    // reached only through this handle, which gives null once it is gone.
    const Platform::Ref<TapTapLoginManager> self = this;
    std::shared_ptr<CloudService> cloud;
    CloudResult<CloudUser> result;
    try {
        cloud = Cloud();
        // Only the local store takes a list of names to offer; another service brings its own
        // users.
        if (local_)
            if (const BattleManager* battle = BattleManager::Instance()) {
                std::vector<std::string> names;
                for (const auto& [key, name] : battle->Usernames()) names.push_back(name);
                local_->SetNicknameChoices(std::move(names));
            }
        result = co_await cloud->Login();
    } catch (...) {
        if (TapTapLoginManager* me = self.Get()) me->loginPending_ = false;
        co_return;
    }
    TapTapLoginManager* me = self.Get();
    if (!me) co_return;
    me->loginPending_ = false;
    if (!result.Ok()) {
        Platform::Log::Info("encounter exception:{0} message:{1}", result.error.code, result.error.message);
        // Cancelling is an ordinary outcome: it gets an extra info line and ends like the other
        // failures, with the flag already cleared.
        if (result.error.code == Platform::Cloud::kLoginCancelled) Platform::Log::Info("登录取消");
        co_return;
    }
    Velk::Tool::UIManager* ui = Velk::Tool::UIManager::Instance();
    // Nothing can reopen the login screen; a menu opened behind the player's back would only
    // restart its entry under whatever they did meanwhile.
    if (!ui || !ui->IsOpen<LoginUI>()) {
        Platform::Log::Debug("a login answered after the login screen was closed; it is ignored");
        co_return;
    }
    // Any error from here on ends the login quietly; the screen stays and its button is live.
    try {
        // The value may be read because Ok() was checked above. From here on SaveData and the
        // developer key work, even if a later step in this block throws.
        me->tdsUser = *result.value;
        const CloudUser& user = *me->tdsUser;
        Platform::Log::Info("login success:{0}", user.ToString());
        // Another player's name is shown as rich text in places: plain text only.
        std::string nickname = Platform::Cloud::PlainNickname(user.nickname.value_or(std::string()));
        BattleManager* battle = BattleManager::Instance();
        // Only an absent nickname is replaced by a random one; a nickname that is present is kept
        // as cleaned.
        if (!user.nickname && battle) nickname = battle->GetRandomUsername();
        Platform::Log::Info("login success:{0}", nickname);
        if (Character* player = battle ? battle->Player_Character.Get() : nullptr) player->SetCharacterName(nickname);
        cloud->StartAgeCheck(user.objectId);
        // The menu opens before the login screen closes, so a throw while opening it leaves the
        // login screen in place.
        ui->OpenBackGroudUI<MainUI>(nullptr, "BackGroundUI");
        ui->CloseUI<LoginUI>();
    } catch (...) {}
}

void TapTapLoginManager::SaveData(int Rank, int Round, std::string data) {
    if (!tdsUser) {
        Platform::Log::Error("SaveData failed: no user is signed in");
        return;
    }
    Platform::Cloud::RankData object;
    object.Rank = Rank;
    object.data = std::move(data);
    object.Round = Round;
    object.tdsUser = *tdsUser;
    try {
        // The catch covers only a throw while the save is being started; a failure that arrives
        // later is logged by ReportSave.
        ReportSave(Cloud()->SaveRankData(object)).Forget();
    } catch (...) {
        Platform::Log::Failure("SaveData");
    }
}

Platform::Task<std::string> TapTapLoginManager::GetGameData(int rank, int limit, int Round) {
    (void)rank;
    (void)limit;
    std::shared_ptr<CloudService> cloud = Cloud();
    std::string message;
    try {
        const CloudResult<std::string> result = co_await cloud->FirstRankDataOfRound(Round);
        if (result.Ok()) co_return *result.value;
        // Error answers and exceptions both end in the one log line and the kNoSnapshot answer
        // below.
        message = result.error.message;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    Platform::Log::Error("Error fetching game data: " + message);
    co_return kNoSnapshot;
}

void TapTapLoginManager::setRank(int SCore) { SendRank(static_cast<double>(SCore)); }

// Shared by setRank and the developer key, so both write the same statistic under the same
// overwrite rule.
void TapTapLoginManager::SendRank(double value) {
    try {
        // Overwriting off: the leaderboard's own rule decides what it keeps.
        Cloud()->UpdateStatistics({{kRankStatistic, value}}, false).Forget();
    } catch (...) {
        Platform::Log::Failure("setRank");
    }
}

}  // namespace Velk::Engine
