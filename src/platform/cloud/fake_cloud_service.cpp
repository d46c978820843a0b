/*
 * Answers cloud calls from memory, with delays and errors that a test sets beforehand. Each call
 * that answers first takes its delay from TakeHold, then asks TakeFailure whether a queued error
 * replaces its normal result. Effects usually happen at the call and only the answer is delayed;
 * successful logins, and saves when so configured, take effect when the answer comes. Everything
 * lives in one shared State, which the delayed coroutines hold on to by themselves.
 */
#include "platform/cloud/fake_cloud_service.hpp"

#include "platform/core/scene.hpp"

#include <algorithm>

namespace Platform::Cloud {

FakeCloudService::FakeCloudService() : state_(std::make_shared<State>()) {}

void FakeCloudService::HoldAnswers(int frames) { state_->holdAll = frames; }
// Holds queue up: HoldNext(3) then HoldNext(5) delays the next call by 3 frames and the one after
// by 5, after which holdAll applies again.
void FakeCloudService::HoldNext(int frames) { state_->holdNext.push_back(frames); }
// Errors queue up too, one for each following call that answers, whatever its kind.
void FakeCloudService::FailNext(CloudError error) { state_->failNext.push_back(std::move(error)); }
void FakeCloudService::ApplySavesOnAnswer(bool on) { state_->applyOnAnswer = on; }
const std::vector<RankData>& FakeCloudService::Objects() const { return state_->objects; }
std::vector<RankData>& FakeCloudService::Objects() { return state_->objects; }
int FakeCloudService::Calls() const { return state_->calls; }

const std::vector<SdkSettings>& FakeCloudService::SdkInits() const { return state_->sdkInits; }
const std::optional<AgeCheckSettings>& FakeCloudService::AgeCheck() const { return state_->ageCheck; }
const std::vector<std::string>& FakeCloudService::AgeCheckStarts() const { return state_->ageCheckStarts; }

bool FakeCloudService::CallAgeCheck(int code, std::string message) {
    // Calling an empty std::function would throw, so an unset callback is reported as false
    // instead.
    if (!state_->ageCheckCallback) return false;
    // A copy: the callback may set up the module again.
    AgeCheckCallback callback = state_->ageCheckCallback;
    callback(code, std::move(message));
    return true;
}

void FakeCloudService::ScriptLogin(CloudUser user, int frames) {
    // The frames value travels with the answer; a negative one leaves the delay to TakeHold.
    state_->logins.push_back({CloudResult<CloudUser>::Success(std::move(user)), frames});
}
void FakeCloudService::ScriptLoginError(CloudError error, int frames) {
    state_->logins.push_back({CloudResult<CloudUser>::Failure(std::move(error)), frames});
}
void FakeCloudService::SetDefaultUser(CloudUser user) { state_->defaultUser = std::move(user); }
int FakeCloudService::Logins() const { return state_->loginCount; }
const std::optional<CloudUser>& FakeCloudService::SignedIn() const { return state_->signedIn; }

const std::vector<FakeCloudService::StatisticWrite>& FakeCloudService::StatisticWrites() const {
    return state_->statisticWrites;
}
void FakeCloudService::ServeLeaderboard(std::vector<Ranking> rankings) { state_->leaderboard = std::move(rankings); }
const std::vector<LeaderboardQuery>& FakeCloudService::LeaderboardQueries() const { return state_->leaderboardQueries; }

// Has to run exactly once per answering call, since it both counts the call and uses up a queued
// hold. Callers run it before TakeFailure, so a failing call is counted and delayed like any
// other.
int FakeCloudService::TakeHold() {
    ++state_->calls;
    if (state_->holdNext.empty()) return state_->holdAll;
    const int frames = state_->holdNext.front();
    state_->holdNext.pop_front();
    return frames;
}

// Removes the error it returns, so one queued error fails one call. Callers return at once on an
// error, before changing objects, sign-in or statistic writes.
std::optional<CloudError> FakeCloudService::TakeFailure() {
    if (state_->failNext.empty()) return std::nullopt;
    CloudError e = std::move(state_->failNext.front());
    state_->failNext.pop_front();
    return e;
}

void FakeCloudService::InitSdk(const SdkSettings& settings) { state_->sdkInits.push_back(settings); }

void FakeCloudService::InitAgeCheck(const AgeCheckSettings& settings, AgeCheckCallback callback) {
    state_->ageCheck = settings;
    state_->ageCheckCallback = std::move(callback);
}

void FakeCloudService::StartAgeCheck(const std::string& objectId) { state_->ageCheckStarts.push_back(objectId); }

// Static, with the state passed by value: the coroutine touches no member of the fake after its
// wait, so it can finish when the fake is already gone.
Task<CloudResult<CloudUser>> FakeCloudService::SignInOnAnswer(std::shared_ptr<State> state,
                                                              CloudResult<CloudUser> answer, int frames) {
    if (Scene* scene = Scene::Current()) co_await Tasks::NextFrame(*scene, frames);
    // Set after the wait, so statistic updates made while the login is on its way still count as
    // signed out. A failed login leaves the earlier user in place.
    if (answer.Ok()) state->signedIn = *answer.value;
    co_return answer;
}

Task<CloudResult<CloudUser>> FakeCloudService::Login() {
    int frames = TakeHold();
    ++state_->loginCount;
    // Checked before the script is touched, so a login failed this way leaves the next scripted
    // login queued for a later call.
    if (std::optional<CloudError> e = TakeFailure())
        return AnswerLater(CloudResult<CloudUser>::Failure(std::move(*e)), frames);
    CloudResult<CloudUser> answer = CloudResult<CloudUser>::Success(state_->defaultUser);
    if (!state_->logins.empty()) {
        ScriptedLogin scripted = std::move(state_->logins.front());
        state_->logins.pop_front();
        answer = std::move(scripted.answer);
        // The script's own delay wins, but a hold queued by HoldNext has already been used up by
        // this call.
        if (scripted.frames >= 0) frames = scripted.frames;
    }
    return SignInOnAnswer(state_, std::move(answer), frames);
}

// The object is taken by value because the caller's reference may no longer be valid once the wait
// is over.
Task<CloudResult<std::string>> FakeCloudService::SaveOnAnswer(std::shared_ptr<State> state, RankData object,
                                                              int frames) {
    if (Scene* scene = Scene::Current()) co_await Tasks::NextFrame(*scene, frames);
    state->objects.push_back(std::move(object));
    // The id is the number of objects after this save, so with several held saves it follows the
    // order in which they land, not the order of the calls.
    co_return CloudResult<std::string>::Success(std::to_string(state->objects.size()));
}

Task<CloudResult<std::string>> FakeCloudService::SaveRankData(const RankData& object) {
    const int frames = TakeHold();
    if (std::optional<CloudError> e = TakeFailure())
        return AnswerLater(CloudResult<std::string>::Failure(std::move(*e)), frames);
    // Decided at the call: changing the setting later does not affect a save already on its way.
    if (state_->applyOnAnswer) return SaveOnAnswer(state_, object, frames);
    state_->objects.push_back(object);
    return AnswerLater(CloudResult<std::string>::Success(std::to_string(state_->objects.size())), frames);
}

Task<CloudResult<std::string>> FakeCloudService::FirstRankDataOfRound(int round) {
    const int frames = TakeHold();
    if (std::optional<CloudError> e = TakeFailure())
        return AnswerLater(CloudResult<std::string>::Failure(std::move(*e)), frames);
    // The search runs now and its result is fixed, so objects added during the delay do not change
    // the answer.
    for (const RankData& o : state_->objects)
        if (o.Round == round) return AnswerLater(CloudResult<std::string>::Success(o.data), frames);
    return AnswerLater(
        CloudResult<std::string>::Failure(kNoMatch, "no RankData object for Round " + std::to_string(round)), frames);
}

Task<CloudResult<Done>> FakeCloudService::UpdateStatistics(const Statistics& statistics, bool overwrite) {
    const int frames = TakeHold();
    if (std::optional<CloudError> e = TakeFailure())
        return AnswerLater(CloudResult<Done>::Failure(std::move(*e)), frames);
    // An empty id stands for nobody signed in, so a signed-in user whose objectId is empty is also
    // answered with kNotSignedIn.
    const std::string userId = state_->signedIn ? state_->signedIn->objectId : std::string();
    // Recorded before the sign-in check, so a test can also see the writes that were refused for
    // want of a user.
    state_->statisticWrites.push_back({userId, statistics, overwrite});
    if (userId.empty()) return AnswerLater(CloudResult<Done>::Failure(kNotSignedIn, "no user is signed in"), frames);
    return AnswerLater(CloudResult<Done>::Success({}), frames);
}

Task<CloudResult<std::vector<Ranking>>> FakeCloudService::LeaderboardTop(const LeaderboardQuery& query) {
    using Result = CloudResult<std::vector<Ranking>>;
    const int frames = TakeHold();
    // Recorded before TakeFailure, so unlike statistic writes, a read that is made to fail still
    // shows up here.
    state_->leaderboardQueries.push_back(query);
    if (std::optional<CloudError> e = TakeFailure()) return AnswerLater(Result::Failure(std::move(*e)), frames);
    const bool withNickname =
        std::find(query.selectUserKeys.begin(), query.selectUserKeys.end(), "nickname") != query.selectUserKeys.end();
    std::vector<Ranking> top;
    // Negative skip and limit count as 0, which also keeps the casts to an unsigned type from
    // producing huge values. With 4 rankings, skip 2 and limit 3 give the entries at indexes 2 and
    // 3.
    const std::size_t from = static_cast<std::size_t>(std::max(query.skip, 0));
    for (std::size_t i = from; i < state_->leaderboard.size() && top.size() < std::size_t(std::max(query.limit, 0));
         ++i) {
        // Entries are copied in the order they were served, without sorting, and keep the position
        // the test gave them. Clearing the nickname therefore changes only the copy.
        top.push_back(state_->leaderboard[i]);
        if (!withNickname) top.back().nickname.reset();
    }
    return AnswerLater(Result::Success(std::move(top)), frames);
}

}  // namespace Platform::Cloud
