#include "platform/cloud/fake_cloud_service.hpp"

#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Cloud {
namespace {

using Result = CloudResult<std::string>;

class FakeCloudServiceTest : public ::testing::Test {
protected:
    /// Records "<what> <value or error code>" when the answer comes.
    void Note(std::string what, Task<Result> task) {
        [](std::vector<std::string>& log, std::string w, Task<Result> t) -> Task<> {
            Result r = co_await t;
            log.push_back(w + " " + (r.Ok() ? *r.value : std::to_string(r.error.code)));
        }(answers, std::move(what), std::move(task))
                                                                                .Forget();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(1.f / 60);
    }

    Scene scene;
    FakeCloudService cloud;
    std::vector<std::string> answers;
};

TEST_F(FakeCloudServiceTest, AnswersCanBeHeldBackForFrames) {
    cloud.Objects().push_back({0, "ZGF0YQ==", 1, {"u", ""}});
    cloud.HoldNext(3);
    Note("query", cloud.FirstRankDataOfRound(1));
    Tick(2);
    EXPECT_TRUE(answers.empty());
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"query ZGF0YQ=="}));
}

TEST_F(FakeCloudServiceTest, AFailedCallAnswersItsErrorAndHasNoEffect) {
    cloud.FailNext({500, "down"});
    Note("save", cloud.SaveRankData({0, "eA==", 1, {"u", ""}}));
    Note("query", cloud.FirstRankDataOfRound(1));
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"save 500", "query 101"}));
    EXPECT_TRUE(cloud.Objects().empty());
    EXPECT_EQ(cloud.Calls(), 2);
}

TEST_F(FakeCloudServiceTest, AHeldBackSaveCanBeOvertakenByAQueryThatMissesIt) {
    cloud.ApplySavesOnAnswer(true);
    cloud.HoldNext(2);
    Note("save", cloud.SaveRankData({0, "eA==", 4, {"u", ""}}));
    Note("query", cloud.FirstRankDataOfRound(4));
    Tick(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"query 101", "save 1"}));
    Note("query", cloud.FirstRankDataOfRound(4));
    Tick();
    EXPECT_EQ(answers.back(), "query eA==");
}

TEST_F(FakeCloudServiceTest, WithoutHoldsASaveIsVisibleToTheNextQueryAndAnswersKeepCallOrder) {
    Note("save", cloud.SaveRankData({0, "eA==", 4, {"u", ""}}));
    Note("query", cloud.FirstRankDataOfRound(4));
    EXPECT_TRUE(answers.empty());
    Tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"save 1", "query eA=="}));
}

}  // namespace
}  // namespace Platform::Cloud
