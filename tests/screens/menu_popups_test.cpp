// The main menu's popups in the shipped main scene: the leaderboard's lines from the fake
// service, and the popup slide of both, in fixed 1/60 s frames.
#include "menu_scene.hpp"

#include "game/rank_manager.hpp"
#include "screens/rank_ui.hpp"
#include "screens/setting_ui.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Velk::Engine {
namespace {

using Platform::Cloud::Ranking;
using Testing::MenuScene;

// Runs the leaderboard and settings popups in the loaded main scene and compares their text, cloud
// traffic and panel positions with exact values. Both fixtures first sign in and let the menu's
// entry finish, so a popup opens on a settled menu. The leaderboard tests prepare the fake
// service's answer before opening, because the opening itself sends the requests; the answer
// reaches the label a frame later. The slide tests count frames: 9 of them are 0.15 s, half of a
// slide.
class Leaderboard : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        AtTheMenu();
    }
    // RankUI is opened with the settings popup's data type; the slide test's table shows that both
    // popups keep this kind and drop the others.
    RankUI* Open() { return ui->OpenUI<RankUI>(std::make_shared<SettingUIData>()); }
    std::string Desc(const RankUI& rank) const { return rank.Desc.Get() ? rank.Desc->text : "<none>"; }
    // Taken from the manager itself, so the expected lines check which score is looked up, not how
    // the realms are called.
    std::string Realm(int score) const { return RankManager::Instance()->GetRankByScore(score); }
};

TEST_F(Leaderboard, TenRankingsGiveTenLinesWithTheirColoursAndRealmsAsPlainNames) {
    cloud->ServeLeaderboard({
        {0, "青衫客", 1200},
        {1, "<color=blue>蓝</color><sprite=3>", 1000.5},
        {2, std::nullopt, 1000},
        {3, "断\n行\x01字", 2999.9},
        {4, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五", 2099.9},
        {5, "五", std::numeric_limits<double>::quiet_NaN()},
        {6, "六", std::numeric_limits<double>::infinity()},
        {7, "七", 1e12},
        {8, "八", -5},
        {-1, "负", 10},
    });
    RankUI* rank = Open();
    ASSERT_NE(rank, nullptr);
    Tick();
    // The shown place is the rank plus one, so -1 reads 0. Tag brackets in a name become
    // full-width, control characters go, and 35 characters are cut to 32. The realm uses the score
    // cut to an int, but its colour uses the full value: 1000.5 is green and 1000 is blue, both
    // with the realm of 1000. NaN and infinity count as 0, while 1e12 is held at the largest int.
    const std::string expected =
        "<color=red>1</color> <color=yellow>青衫客</color>  <color=green>" + Realm(1200) + "</color>\n" +
        "<color=orange>2</color> <color=yellow>＜color=blue＞蓝＜/color＞＜sprite=3＞</color>  <color=green>" +
        Realm(1000) + "</color>\n" + "<color=yellow>3</color> <color=yellow></color>  <color=blue>" + Realm(1000) +
        "</color>\n" + "<color=white>4</color> <color=yellow>断行字</color>  <color=green>" + Realm(2999) +
        "</color>\n" +
        "<color=white>5</color> <color=yellow>一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二" +
        "</color>  <color=green>" + Realm(2099) + "</color>\n" +
        "<color=white>6</color> <color=yellow>五</color>  <color=blue>" + Realm(0) + "</color>\n" +
        "<color=white>7</color> <color=yellow>六</color>  <color=blue>" + Realm(0) + "</color>\n" +
        "<color=white>8</color> <color=yellow>七</color>  <color=green>" + Realm(std::numeric_limits<int>::max()) +
        "</color>\n" + "<color=white>9</color> <color=yellow>八</color>  <color=blue>" + Realm(-5) + "</color>\n" +
        "<color=white>0</color> <color=yellow>负</color>  <color=blue>" + Realm(10) + "</color>\n";
    EXPECT_EQ(Desc(*rank), expected);
    // Without this difference the 2099.9 row would pass with rounding to 2100 as well.
    EXPECT_NE(Realm(2099), Realm(2100)) << "truncated: the 2099.9 line shows the realm of 2099";

    ASSERT_EQ(cloud->LeaderboardQueries().size(), 1u);
    const Platform::Cloud::LeaderboardQuery& query = cloud->LeaderboardQueries()[0];
    EXPECT_EQ(query.statisticName, "Rank");
    EXPECT_EQ(query.memberType, "_User");
    EXPECT_EQ(query.version, -1);
    EXPECT_EQ(query.skip, 0);
    EXPECT_EQ(query.limit, 10);
    EXPECT_EQ(query.selectUserKeys, (std::vector<std::string>{"nickname"}));
}

TEST_F(Leaderboard, DescKeepsItsTextUntilAnAnswerAndAfterAFailureAndAnEmptyListEmptiesIt) {
    RankUI* rank = nullptr;
    auto reopen = [&] {
        if (rank) {
            // The slide out takes 18 frames; 20 make sure the popup is closed before it is opened
            // again.
            rank->OnCloseButton();
            Tick(20);
        }
        rank = Open();
        ASSERT_NE(rank, nullptr);
    };
    // Each opening makes two calls, the score upload and the read: both fail.
    const Platform::Cloud::CloudError away{500, "away"};
    cloud->FailNext(away);
    cloud->FailNext(away);
    reopen();
    Tick();
    EXPECT_EQ(Desc(*rank), "暂无排行数据") << "the template's text";

    cloud->ServeLeaderboard({{0, "甲", 5}});
    reopen();
    // No frame has run since the opening, so the served list is not in yet, and the failed first
    // read wrote nothing over the template.
    EXPECT_EQ(Desc(*rank), "暂无排行数据") << "until the answer comes";
    Tick();
    const std::string one = Desc(*rank);
    EXPECT_NE(one.find("甲"), std::string::npos);

    cloud->FailNext(away);
    cloud->FailNext(away);
    reopen();
    Tick();
    EXPECT_EQ(Desc(*rank), one) << "a failure keeps the last list";
    EXPECT_TRUE(log.Contains(Platform::Log::Level::Error, "the leaderboard could not be read: away"));

    // An empty list is a valid answer and clears the label, unlike the failure above, which left
    // it alone.
    cloud->ServeLeaderboard({});
    reopen();
    Tick();
    EXPECT_EQ(Desc(*rank), "");
}

TEST_F(Leaderboard, EveryOpeningSendsTheScoreAsADoubleAlsoWhenItDidNotChange) {
    game->Rank = 35;
    RankUI* rank = Open();
    Tick();
    rank->OnCloseButton();
    Tick(20);
    // The score is still 35 here; a popup that skipped unchanged scores would leave one write
    // instead of two.
    Open();
    Tick();
    ASSERT_EQ(cloud->StatisticWrites().size(), 2u);
    for (const auto& write : cloud->StatisticWrites()) {
        EXPECT_EQ(write.statistics, (Platform::Cloud::Statistics{{"Rank", 35.0}}));
        EXPECT_FALSE(write.overwrite);
    }
}

// Both popups share the slide; each row opens one of them with some kind of data.
class PopupSlide : public MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        AtTheMenu();
    }
};

// One way of opening a popup. `make` builds fresh data for each opening, and `kept` tells whether
// the popup's `data` is set afterwards; the slide must be the same either way.
struct DataKind {
    const char* what;
    std::shared_ptr<Velk::Tool::UIData> (*make)();
    bool kept;
};
const DataKind kKinds[] = {
    {"settings data", [] { return std::shared_ptr<Velk::Tool::UIData>(std::make_shared<SettingUIData>()); }, true},
    {"no data", [] { return std::shared_ptr<Velk::Tool::UIData>(); }, false},
    {"another kind", [] { return std::make_shared<Velk::Tool::UIData>(); }, false},
};

// Works for a popup type with `data`, `UI_Object`, `originalPosition`, `IsOpen` and OnCloseButton.
// The frame step comes in as a function because the fixture's Tick is protected and out of reach
// for a free function.
template <typename T>
void ExpectTheSlide(Velk::Tool::UIManager& ui, const std::function<void(int)>& tick) {
    for (const DataKind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        T* popup = ui.OpenUI<T>(kind.make());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->data != nullptr, kind.kept);
        Platform::GameObject* panel = popup->UI_Object.Get();
        ASSERT_NE(panel, nullptr);
        // Read from the popup, not from the panel, which already stands 10 higher at this point.
        const Platform::Vec3 rest = popup->originalPosition;
        auto above = [&] { return panel->transform().Position().y - rest.y; };
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_NEAR(above(), 10, 1e-4) << "put 10 above before the first frame";
        tick(9);
        // Half the time leaves 10 * (1 - 0.5)^2 = 2.5 of the way down.
        EXPECT_NEAR(above(), 2.5, 1e-3) << "0.15 s, out-quad";
        tick(9);
        EXPECT_NEAR(above(), 0, 1e-4) << "resting at 0.3 s";

        popup->OnCloseButton();
        tick(9);
        // The way up starts slowly: 10 * 0.5^2 = 2.5 after half the time. A linear slide would
        // give 5 here and on the way in.
        EXPECT_NEAR(above(), 2.5, 1e-3) << "0.15 s, in-quad";
        // The popup counts as open for the whole slide out; only its end closes it and hides the
        // panel.
        EXPECT_TRUE(popup->IsOpen);
        tick(9);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(popup->IsOpen) << "closed at 0.3 s";
        EXPECT_NEAR(popup->originalPosition.y, rest.y, 1e-6) << "the first opening's resting place";
    }
}

TEST_F(PopupSlide, BothPopupsSlideInFromTenAboveAndOutAgainWithAnyData) {
    auto tick = [this](int frames) { Tick(frames); };
    ExpectTheSlide<SettingUI>(*ui, tick);
    ExpectTheSlide<RankUI>(*ui, tick);
}

TEST_F(PopupSlide, TheCloseButtonOfEachPopupStartsItsSlideOut) {
    for (bool leaderboard : {false, true}) {
        SCOPED_TRACE(leaderboard ? "leaderboard" : "settings");
        Press(*MenuObject(leaderboard ? "Rank_TouchButton" : "SettingButton"));
        Tick(20);
        // The casts give both branches the common base type that the conditional operator needs.
        Velk::Tool::UIBase* popup = leaderboard ? static_cast<Velk::Tool::UIBase*>(Screen<RankUI>())
                                                : static_cast<Velk::Tool::UIBase*>(Screen<SettingUI>());
        ASSERT_NE(popup, nullptr);
        Platform::GameObject* close = popup->GetObject("Close_Button");
        ASSERT_NE(close, nullptr);
        // Press runs three frames and the button acts in the second, so the slide has barely begun
        // at the next check. The 18 frames after it cover the rest.
        Press(*close);
        EXPECT_TRUE(popup->IsOpen);
        Tick(18);
        EXPECT_FALSE(popup->IsOpen);
    }
}

}  // namespace
}  // namespace Velk::Engine
