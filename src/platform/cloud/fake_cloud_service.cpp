#include "platform/cloud/fake_cloud_service.hpp"

#include "platform/core/scene.hpp"

namespace Platform::Cloud {

FakeCloudService::FakeCloudService() : state_(std::make_shared<State>()) {}

void FakeCloudService::HoldAnswers(int frames) { state_->holdAll = frames; }
void FakeCloudService::HoldNext(int frames) { state_->holdNext.push_back(frames); }
void FakeCloudService::FailNext(CloudError error) { state_->failNext.push_back(std::move(error)); }
void FakeCloudService::ApplySavesOnAnswer(bool on) { state_->applyOnAnswer = on; }
const std::vector<RankData>& FakeCloudService::Objects() const { return state_->objects; }
std::vector<RankData>& FakeCloudService::Objects() { return state_->objects; }
int FakeCloudService::Calls() const { return state_->calls; }

Task<CloudResult<std::string>> FakeCloudService::SaveOnAnswer(std::shared_ptr<State> state, RankData object,
                                                              int frames) {
    if (Scene* scene = Scene::Current()) co_await Tasks::NextFrame(*scene, frames);
    state->objects.push_back(std::move(object));
    co_return CloudResult<std::string>::Success(std::to_string(state->objects.size()));
}

int FakeCloudService::TakeHold() {
    ++state_->calls;
    if (state_->holdNext.empty()) return state_->holdAll;
    const int frames = state_->holdNext.front();
    state_->holdNext.pop_front();
    return frames;
}

Task<CloudResult<std::string>> FakeCloudService::SaveRankData(const RankData& object) {
    const int frames = TakeHold();
    if (!state_->failNext.empty()) {
        CloudError e = std::move(state_->failNext.front());
        state_->failNext.pop_front();
        return AnswerLater(CloudResult<std::string>::Failure(e.code, std::move(e.message)), frames);
    }
    if (state_->applyOnAnswer) return SaveOnAnswer(state_, object, frames);
    state_->objects.push_back(object);
    return AnswerLater(CloudResult<std::string>::Success(std::to_string(state_->objects.size())), frames);
}

Task<CloudResult<std::string>> FakeCloudService::FirstRankDataOfRound(int round) {
    const int frames = TakeHold();
    if (!state_->failNext.empty()) {
        CloudError e = std::move(state_->failNext.front());
        state_->failNext.pop_front();
        return AnswerLater(CloudResult<std::string>::Failure(e.code, std::move(e.message)), frames);
    }
    for (const RankData& o : state_->objects)
        if (o.Round == round) return AnswerLater(CloudResult<std::string>::Success(o.data), frames);
    return AnswerLater(
        CloudResult<std::string>::Failure(kNoMatch, "no RankData object for Round " + std::to_string(round)), frames);
}

}  // namespace Platform::Cloud
