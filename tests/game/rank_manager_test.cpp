/*
 * Checks how a score is turned into a realm and stage name and into the message about the points
 * still missing. The scores sit on both sides of the thresholds and at the ends of the int range.
 * The other tests cover the lookup by index and the log lines, which appear when a display method
 * is called or an index is out of range.
 */
#include "game/rank_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace Velk::Engine {
namespace {

using Platform::Log::Level;

// Members are built in the order of declaration, so the log capture is already active when the
// scene and the component are created. The check that creation logs nothing depends on that.
class RankManagerTest : public ::testing::Test {
protected:
    Platform::Log::Capture log;
    Platform::Scene scene;
    RankManager* ranks = scene.CreateObject("RankManager")->AddComponent<RankManager>();
};

TEST_F(RankManagerTest, ScoresFindTheirRealmStageAndWhatIsMissing) {
    // Stages split a realm's span into whole thirds. The first realm runs from 0 to 99 with a step
    // of 100 / 3 = 33, so stages begin at 33 and 66, and 99 still belongs to the third. The second
    // spans 200 points with a step of 66, giving 166 and 232. For INT_MIN the missing count
    // 2147483648 does not fit a 32-bit int, so it needs a wider type.
    const struct {
        int score;
        const char* rank;
        const char* next;
    } cases[] = {
        {0, "凡人境 - 入门", "距离下一阶段 (见习) 还需 33 分"},
        {32, "凡人境 - 入门", "距离下一阶段 (见习) 还需 1 分"},
        {33, "凡人境 - 见习", "距离下一阶段 (筑基) 还需 33 分"},
        {65, "凡人境 - 见习", "距离下一阶段 (筑基) 还需 1 分"},
        {66, "凡人境 - 筑基", "距离下一段位 (炼气境 - 炼气初期) 还需 34 分"},
        {99, "凡人境 - 筑基", "距离下一段位 (炼气境 - 炼气初期) 还需 1 分"},
        {100, "炼气境 - 炼气初期", "距离下一阶段 (炼气中期) 还需 66 分"},
        {165, "炼气境 - 炼气初期", "距离下一阶段 (炼气中期) 还需 1 分"},
        {166, "炼气境 - 炼气中期", "距离下一阶段 (炼气后期) 还需 66 分"},
        {232, "炼气境 - 炼气后期", "距离下一段位 (筑基境 - 筑基初期) 还需 68 分"},
        {733, "金丹境 - 金丹中期", "距离下一阶段 (金丹后期) 还需 133 分"},
        {2565, "渡劫境 - 渡劫中期", "距离下一阶段 (渡劫后期) 还需 1 分"},
        {3599, "大乘境 - 大乘巅峰", "距离下一段位 (飞升境 - 飞升) 还需 1 分"},
        {3600, "飞升境 - 飞升", "已经达到最高段位"},
        {INT_MAX, "飞升境 - 飞升", "已经达到最高段位"},
        {-1, "凡人境 - 入门", "距离下一阶段 (见习) 还需 1 分"},
        {-30, "凡人境 - 入门", "距离下一阶段 (见习) 还需 30 分"},
        {INT_MIN, "凡人境 - 入门", "距离下一阶段 (见习) 还需 2147483648 分"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ranks->GetRankByScore(c.score), c.rank) << c.score;
        EXPECT_EQ(ranks->GetScoreToNextStage(c.score), c.next) << c.score;
    }
}

TEST_F(RankManagerTest, TheRealmIsLoggedOnlyWhenAsked) {
    EXPECT_EQ(log.Count(Level::Info, "当前段位"), 0) << "nothing is known at creation";
    EXPECT_EQ(ranks->DisplayCurrentRank(1000), "元婴境 - 元婴初期");
    EXPECT_TRUE(log.Contains(Level::Info, "当前段位: 元婴境 - 元婴初期"));
}

TEST_F(RankManagerTest, TheUnusedOperationsListAndLogEntries) {
    ASSERT_EQ(ranks->GetAllRanks().size(), 9u);
    // Valid indices run from 0 to 8. The two outside, 9 and -1, each return null and log one
    // error, hence the count of two.
    ASSERT_NE(ranks->GetRankByIndex(8), nullptr);
    EXPECT_EQ(ranks->GetRankByIndex(8)->Name, "飞升境");
    EXPECT_EQ(ranks->GetRankByIndex(9), nullptr);
    EXPECT_EQ(ranks->GetRankByIndex(-1), nullptr);
    EXPECT_EQ(log.Count(Level::Error, "段位索引超出范围"), 2);

    log.Clear();
    ranks->DisplayRankByIndex(7);
    ranks->DisplayRankByIndex(12);
    EXPECT_EQ(log.Count(Level::Info, "段位名称: 大乘境, 细分阶段: 大乘初期, 大乘中期, 大乘巅峰, 所需分数: 2800"), 1);
    EXPECT_EQ(log.Count(Level::Error, "段位索引超出范围"), 1);
    log.Clear();
    ranks->DisplayAllRanks();
    EXPECT_EQ(log.Count(Level::Info, "段位名称: "), 9);
    EXPECT_TRUE(log.Contains(Level::Info, "段位名称: 飞升境, 细分阶段: 飞升, 所需分数: 3600"));
}

}  // namespace
}  // namespace Velk::Engine
