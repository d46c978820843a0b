#pragma once
// What the game asks of the platform's services: the login SDK and its age check, saving
// "RankData" objects and finding one of a round, and the leaderboard. Implementations:
// LocalCloudService (an SQLite file) and FakeCloudService (tests).
#include "platform/core/tasks.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Cloud {

struct CloudError {
    int code = 0;
    std::string message;
};

/// A value, or the error that stands in its place.
template <typename T>
struct CloudResult {
    std::optional<T> value;
    CloudError error;

    bool Ok() const { return value.has_value(); }
    static CloudResult Success(T v) { return {std::move(v), {}}; }
    static CloudResult Failure(int code, std::string message) { return {std::nullopt, {code, std::move(message)}}; }
    static CloudResult Failure(CloudError e) { return {std::nullopt, std::move(e)}; }
};

/// What a call that answers nothing but its success answers.
struct Done {};

/// The code of a query that matched nothing.
inline constexpr int kNoMatch = 101;
/// The platform's code for a login the player cancelled.
inline constexpr int kLoginCancelled = 80002;
/// The code of a call that needs a signed-in user when there is none.
inline constexpr int kNotSignedIn = 211;

/// A platform user: its object id and the field "nickname", which an account may not have.
struct CloudUser {
    std::string objectId;
    std::optional<std::string> nickname;

    /// The text form the login logs.
    std::string ToString() const;
};

/// One object of the class "RankData", its fields in the order the game sets them.
struct RankData {
    int Rank = 0;
    /// Base64 of a snapshot text.
    std::string data;
    int Round = 0;
    CloudUser tdsUser;
};

enum class Region { China, Global };

/// The login SDK's settings, in the order the SDK takes them.
struct SdkSettings {
    std::string clientId;
    std::string clientToken;
    std::string serverUrl;
    Region region = Region::China;
};

/// The settings this game was built with (empty unless the build sets them; never constants of
/// the code), region China.
SdkSettings BuildSdkSettings();

/// The age-check module's settings; all others stay at the module's defaults.
struct AgeCheckSettings {
    std::string gameId;
    bool useAgeRange = true;
    bool showSwitchAccount = false;
};

/// The age-check module's callback: a code and a message.
using AgeCheckCallback = std::function<void(int code, std::string message)>;

/// A statistic name and its value, e.g. {"Rank", 35.0}.
using Statistics = std::map<std::string, double>;

/// A request for the top of a leaderboard.
struct LeaderboardQuery {
    std::string statisticName = "Rank";
    std::string memberType = "_User";
    /// -1: the leaderboard's current version.
    int version = -1;
    int skip = 0;
    int limit = 10;
    /// The user fields each ranking carries.
    std::vector<std::string> selectUserKeys{"nickname"};
};

/// One place of a leaderboard.
struct Ranking {
    /// 0 for the best.
    int position = 0;
    /// The user's "nickname": missing when the user has none or it was not asked for.
    std::optional<std::string> nickname;
    double value = 0;
};

/// Every answer comes through a task on a later frame of Scene::Current() (at once when there is
/// no scene), as a remote service's would. The snapshot and statistic calls answer in call order,
/// and a save started before a query is visible to it. SDK initialisation and the age check
/// answer nothing.
class CloudService {
public:
    virtual ~CloudService() = default;

    /// Once, before the first frame.
    virtual void InitSdk(const SdkSettings& settings) = 0;
    /// Sets up the age-check module; `callback` hears its results.
    virtual void InitAgeCheck(const AgeCheckSettings& settings, AgeCheckCallback callback) = 0;
    /// Starts the age check for the signed-in user.
    virtual void StartAgeCheck(const std::string& objectId) = 0;

    /// Signs in with the platform account; the user, or an error (kLoginCancelled when the
    /// player cancelled). Later statistic calls are the signed-in user's.
    virtual Task<CloudResult<CloudUser>> Login() = 0;

    /// Adds a new "RankData" object (never replaces one); answers its object id.
    virtual Task<CloudResult<std::string>> SaveRankData(const RankData& object) = 0;
    /// The "data" of one "RankData" object whose "Round" equals `round`, in the service's own
    /// order; kNoMatch when there is none.
    virtual Task<CloudResult<std::string>> FirstRankDataOfRound(int round) = 0;

    /// Updates the signed-in user's statistics; with `overwrite` off the service's rule decides
    /// what it keeps (the best value). kNotSignedIn before a login.
    virtual Task<CloudResult<Done>> UpdateStatistics(const Statistics& statistics, bool overwrite) = 0;
    /// The top of a leaderboard, best first.
    virtual Task<CloudResult<std::vector<Ranking>>> LeaderboardTop(const LeaderboardQuery& query) = 0;
};

/// Hands `answer` back after `frames` frames of the current scene.
template <typename T>
Task<CloudResult<T>> AnswerLater(CloudResult<T> answer, int frames = 1);

extern template Task<CloudResult<std::string>> AnswerLater(CloudResult<std::string>, int);
extern template Task<CloudResult<CloudUser>> AnswerLater(CloudResult<CloudUser>, int);
extern template Task<CloudResult<Done>> AnswerLater(CloudResult<Done>, int);
extern template Task<CloudResult<std::vector<Ranking>>> AnswerLater(CloudResult<std::vector<Ranking>>, int);

}  // namespace Platform::Cloud
