/*
 * Checks how SuperProgressBar turns a value and a maximum into two fills and a text. SetBar writes
 * the text at once and moves the fills over scene time: on a rise both together in 0.2 s, on a
 * fall the main bar first and the trailing one in the 0.2 s after. A new SetBar replaces the
 * movement under way, so the timing tests bring both fills to rest first and then count frames.
 */
#include "toolkit/super_progress_bar.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Velk::Tool {
namespace {

using Platform::Image;

class ProgressBarTest : public ::testing::Test {
protected:
    // Four frames make 0.2 s, the length of one movement, so tests can stop right at its end.
    static constexpr float kDt = 0.05f;
    Platform::Scene scene;
    Platform::GameObject* object = scene.CreateObject("HealthBar");
    SuperProgressBar* bar = object->AddComponent<SuperProgressBar>();
    Image* main = scene.CreateObject("Bar", object)->AddComponent<Image>();
    Image* trailing = scene.CreateObject("Delayed", object)->AddComponent<Image>();
    Platform::UIText* text = scene.CreateObject("Value", object)->AddComponent<Platform::UIText>();

    ProgressBarTest() {
        bar->Bar_Image = main;
        bar->DelayedBar_Image = trailing;
        bar->Value_Text = text;
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kDt);
    }
    /// Both fills at `fill`, no tween running.
    void Settle(float fill) {
        bar->SetBar({fill, 1});
        // 0.5 s outlasts a fall's 0.4 s, so both fills are at rest whichever way they moved. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        Tick(10);
        ASSERT_FLOAT_EQ(main->fillAmount, fill);
        ASSERT_FLOAT_EQ(trailing->fillAmount, fill);
    }
};

TEST_F(ProgressBarTest, ARiseMovesBothBarsTogether) {
    Settle(0.5f);
    bar->SetBar({80, 100});
    Tick(2);
    EXPECT_GT(main->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(main->fillAmount, trailing->fillAmount);
    Tick(2);  // 0.2 s
    EXPECT_FLOAT_EQ(main->fillAmount, 0.8f);
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.8f);
}

TEST_F(ProgressBarTest, AFallMovesTheTrailingBarOnlyOnceTheMainOneHasArrived) {
    Settle(0.8f);
    bar->SetBar({50, 100});
    Tick(4);  // 0.2 s
    EXPECT_FLOAT_EQ(main->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.8f);
    Tick(2);
    EXPECT_LT(trailing->fillAmount, 0.8f);
    EXPECT_GT(trailing->fillAmount, 0.5f);
    Tick(2);  // 0.4 s in all
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.5f);
}

TEST_F(ProgressBarTest, UnderQuickFallsTheTrailingBarWaitsForTheLastOne) {
    Settle(1);
    for (float v : {90.f, 80.f, 70.f, 60.f}) {
        bar->SetBar({v, 100});
        // 0.1 s is half the main bar's movement, so each new value comes before the main bar has
        // arrived and the trailing bar's turn is put off again.
        Tick(2);
        EXPECT_FLOAT_EQ(trailing->fillAmount, 1) << "a killed main tween drops its trailing one";
    }
    Tick(2);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.6f);
    Tick(4);
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.6f);
}

TEST_F(ProgressBarTest, AnInterruptedRiseCountsFromWhereItStopped) {
    Settle(0.2f);
    bar->SetBar({100, 100});
    Tick(1);
    const float halfway = main->fillAmount;
    ASSERT_GT(halfway, 0.2f);
    // Below where the main bar is now, though above where the rise began: a fall.
    bar->SetBar({30, 100});
    Tick(1);
    EXPECT_LT(main->fillAmount, halfway);
    EXPECT_FLOAT_EQ(trailing->fillAmount, halfway) << "the trailing bar holds where the rise left it";
    Tick(3);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.3f);
    EXPECT_FLOAT_EQ(trailing->fillAmount, halfway) << "not before the main bar has arrived";
    Tick(4);
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.3f);
}

TEST_F(ProgressBarTest, TheFillIsTheClampedQuotientAndTheTextBothNumbersTruncated) {
    struct Case {
        const char* name;
        float value, max;
        float fill;
        const char* shown;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a fraction is dropped", 37.6f, 100, 0.376f, "37/100"},
        {"above the maximum: a full bar and the true numbers", 150, 100, 1, "150/100"},
        {"a value over a maximum of 0 fills the bar", 5, 0, 1, "5/0"},
        {"0 of 0 is empty", 0, 0, 0, "0/0"},
        {"a value below 0 empties it", -3.5f, 100, 0, "-3/100"},
        {"NaN is empty and reads 0", nan, 100, 0, "0/100"},
        {"beyond the int range the numbers saturate", 3e9f, 3e9f, 1, "2147483647/2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As floats, 5 / 0 is infinity and clamps to 1, while 0 / 0 is NaN, which compares false
        // with both limits and so needs its own step to become 0.
        EXPECT_FLOAT_EQ(SuperProgressBar::Progress({c.value, c.max}), c.fill);
        bar->SetBar({c.value, c.max});
        // Truncation goes toward zero, so -3.5 shows -3 and not -4. 3e9 has to be limited before
        // the conversion, because C++ leaves a float outside int's range undefined there.
        EXPECT_EQ(text->text, c.shown);
        Tick(10);
        EXPECT_FLOAT_EQ(main->fillAmount, c.fill);
        EXPECT_FLOAT_EQ(trailing->fillAmount, c.fill);
        EXPECT_FALSE(std::isnan(main->fillAmount));
    }
}

TEST_F(ProgressBarTest, ChangeColorRecoloursTheMainBarOnly) {
    trailing->color = {1, 1, 0, 1};
    bar->ChangeColor({1, 0, 0, 1});
    EXPECT_EQ(main->color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(trailing->color, (Platform::Color{1, 1, 0, 1}));
}

TEST_F(ProgressBarTest, ABarWithoutItsPartsStillTakesValues) {
    bar->Bar_Image = nullptr;
    bar->Value_Text = nullptr;
    bar->SetBar({1, 4});
    // 0.25 s covers one movement but not the 0.4 s of a two-stage fall, so the trailing bar must
    // arrive without waiting for a main bar that is not there.
    Tick(5);
    EXPECT_FLOAT_EQ(trailing->fillAmount, 0.25f);
    // No expectation follows: the check is that the call returns with no main image to colour.
    bar->ChangeColor({0, 0, 0, 1});
}

}  // namespace
}  // namespace Velk::Tool
