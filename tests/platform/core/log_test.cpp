/*
 * Checks which lines the log captures, which ones reach stderr, and how caught exceptions are
 * worded. Log::Capture collects the lines for inspection, while ConsoleOf pairs a loud capture
 * with gtest's stderr capture to see the console side.
 */
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

using namespace Platform;

namespace {
/// What one line written through a loud capture puts on the console (stderr).
std::string ConsoleOf(Log::Level level, const std::string& text) {
    Log::Capture log(false);
    testing::internal::CaptureStderr();
    Log::Write(level, text);
    return testing::internal::GetCapturedStderr();
}
}  // namespace

TEST(Log, DebugLinesAreCapturedButReachTheConsoleOnlyWhenShown) {
    Log::Capture log;
    Log::Debug("row {}", 3);
    Log::Info("table {}", "ItemCfg");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, Log::Level::Debug);
    EXPECT_EQ(log.Lines()[0].text, "row 3");
    EXPECT_TRUE(log.Contains(Log::Level::Info, "ItemCfg"));
    EXPECT_FALSE(log.Contains(Log::Level::Info, "row 3"));

    EXPECT_EQ(ConsoleOf(Log::Level::Debug, "hidden row"), "");
    EXPECT_NE(ConsoleOf(Log::Level::Info, "shown table").find("shown table"), std::string::npos);
    // The switch outlives this test, so it is turned off again for the tests that follow.
    Log::ShowDebug(true);
    const std::string shown = ConsoleOf(Log::Level::Debug, "shown row");
    Log::ShowDebug(false);
    EXPECT_NE(shown.find("shown row"), std::string::npos);
    EXPECT_NE(shown.find("debug"), std::string::npos);
}

TEST(Log, ACaughtFailureIsDescribedWithItsMessageWhenItHasOne) {
    // Throws a copy by its own type; the returned exception_ptr keeps that copy alive after the
    // handler ends.
    auto caught = [](auto thrown) {
        try {
            throw thrown;
        } catch (...) {
            return std::current_exception();
        }
    };
    EXPECT_EQ(Log::Described("cannot copy X", caught(std::runtime_error("boom"))), "cannot copy X: boom");
    EXPECT_EQ(Log::Described("cannot copy X", caught(7)), "cannot copy X");
    EXPECT_EQ(Log::Described("cannot copy X", nullptr), "cannot copy X");

    Log::Capture log;
    Log::Failure("drawing A", caught(std::logic_error("gone")));
    // A thrown std::string holds text but is not a std::exception, so the line has no message
    // after "failed".
    Log::Failure("drawing B", caught(std::string("not an exception")));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "drawing A failed: gone");
    EXPECT_EQ(log.Lines()[1].text, "drawing B failed");
    EXPECT_EQ(log.Lines()[1].level, Log::Level::Error);
}
