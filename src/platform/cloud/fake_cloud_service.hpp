#pragma once
// An in-memory cloud service for tests: answers can be held back, failed and reordered.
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
    /// The next call answers this error and has no effect.
    void FailNext(CloudError error);
    /// Saves take effect when their answer comes instead of at the call, so a query answered
    /// before a held-back save does not see it: the order a remote service may show.
    void ApplySavesOnAnswer(bool on);

    /// Every saved object, in the order the saves took effect. Lives as long as the fake.
    const std::vector<RankData>& Objects() const;
    std::vector<RankData>& Objects();
    /// Calls made so far, saves and queries.
    int Calls() const;

    Task<CloudResult<std::string>> SaveRankData(const RankData& object) override;
    /// The first saved object of the round, in save order.
    Task<CloudResult<std::string>> FirstRankDataOfRound(int round) override;

private:
    struct State {
        std::vector<RankData> objects;
        int holdAll = 1;
        std::deque<int> holdNext;
        std::deque<CloudError> failNext;
        bool applyOnAnswer = false;
        int calls = 0;
    };
    int TakeHold();
    static Task<CloudResult<std::string>> SaveOnAnswer(std::shared_ptr<State> state, RankData object, int frames);
    // Shared with answers still on their way, which may outlive the fake.
    std::shared_ptr<State> state_;
};

}  // namespace Platform::Cloud
