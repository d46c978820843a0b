#pragma once
// An in-memory cloud service for tests: answers can be held back, failed and reordered; the
// login is scripted, statistic writes recorded and leaderboards served.
#include "platform/cloud/cloud_service.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace Platform::Cloud {

class FakeCloudService : public CloudService {
public:
    FakeCloudService();

    /// Every following answer comes after this many frames (1 unless set).
    void HoldAnswers(int frames);
    /// Only the next call's answer comes after this many frames; wins over HoldAnswers.
    void HoldNext(int frames);
    /// The next call (of any kind but the SDK and age-check ones) answers this error and has no
    /// effect.
    void FailNext(CloudError error);
    /// Saves take effect when their answer comes instead of at the call, so a query answered
    /// before a held-back save does not see it: the order a remote service may show.
    void ApplySavesOnAnswer(bool on);

    /// Every saved object, in the order the saves took effect. Lives as long as the fake.
    const std::vector<RankData>& Objects() const;
    std::vector<RankData>& Objects();
    /// Calls made so far, of every kind that answers.
    int Calls() const;

    // --- SDK and age check ---
    /// The settings of every InitSdk call, in order.
    const std::vector<SdkSettings>& SdkInits() const;
    /// The settings of the last InitAgeCheck, none before one.
    const std::optional<AgeCheckSettings>& AgeCheck() const;
    /// The object ids StartAgeCheck was given, in order.
    const std::vector<std::string>& AgeCheckStarts() const;
    /// Calls the registered age-check callback as the module would; false when none is set.
    bool CallAgeCheck(int code, std::string message);

    // --- Login ---
    /// The next login answers this user (after `frames` frames; -1: the usual hold).
    void ScriptLogin(CloudUser user, int frames = -1);
    /// The next login answers this error, e.g. {kLoginCancelled, "..."}.
    void ScriptLoginError(CloudError error, int frames = -1);
    /// What an unscripted login answers.
    void SetDefaultUser(CloudUser user);
    /// Logins started so far.
    int Logins() const;
    /// The user of the last successful login, none before one.
    const std::optional<CloudUser>& SignedIn() const;

    // --- Leaderboard ---
    struct StatisticWrite {
        std::string userId;
        Statistics statistics;
        bool overwrite = false;
    };
    /// Every statistic update not failed by FailNext, in call order; one made before any login
    /// has an empty user id and answers kNotSignedIn.
    const std::vector<StatisticWrite>& StatisticWrites() const;
    /// What every following leaderboard read answers (empty unless set); a read answers the
    /// rankings from `skip`, at most `limit` of them, nicknames only when asked for.
    void ServeLeaderboard(std::vector<Ranking> rankings);
    /// Every leaderboard read asked, in call order.
    const std::vector<LeaderboardQuery>& LeaderboardQueries() const;

    void InitSdk(const SdkSettings& settings) override;
    void InitAgeCheck(const AgeCheckSettings& settings, AgeCheckCallback callback) override;
    void StartAgeCheck(const std::string& objectId) override;
    /// The scripted answer, else the default user; a success signs the user in when it answers.
    Task<CloudResult<CloudUser>> Login() override;
    Task<CloudResult<std::string>> SaveRankData(const RankData& object) override;
    /// The first saved object of the round, in save order.
    Task<CloudResult<std::string>> FirstRankDataOfRound(int round) override;
    Task<CloudResult<Done>> UpdateStatistics(const Statistics& statistics, bool overwrite) override;
    Task<CloudResult<std::vector<Ranking>>> LeaderboardTop(const LeaderboardQuery& query) override;

private:
    struct ScriptedLogin {
        CloudResult<CloudUser> answer;
        int frames = -1;
    };
    struct State {
        std::vector<RankData> objects;
        int holdAll = 1;
        std::deque<int> holdNext;
        std::deque<CloudError> failNext;
        bool applyOnAnswer = false;
        int calls = 0;

        std::vector<SdkSettings> sdkInits;
        std::optional<AgeCheckSettings> ageCheck;
        AgeCheckCallback ageCheckCallback;
        std::vector<std::string> ageCheckStarts;

        std::deque<ScriptedLogin> logins;
        CloudUser defaultUser{"fa4e00000000000000000001", "Player"};
        int loginCount = 0;
        std::optional<CloudUser> signedIn;

        std::vector<StatisticWrite> statisticWrites;
        std::vector<Ranking> leaderboard;
        std::vector<LeaderboardQuery> leaderboardQueries;
    };
    int TakeHold();
    std::optional<CloudError> TakeFailure();
    static Task<CloudResult<std::string>> SaveOnAnswer(std::shared_ptr<State> state, RankData object, int frames);
    static Task<CloudResult<CloudUser>> SignInOnAnswer(std::shared_ptr<State> state, CloudResult<CloudUser> answer,
                                                       int frames);
    // Shared with answers still on their way, which may outlive the fake.
    std::shared_ptr<State> state_;
};

}  // namespace Platform::Cloud
