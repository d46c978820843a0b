// The game's command line where it goes wrong: every failure says what went wrong and exits
// non-zero, never 0 with nothing done.
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome RunGame(const std::string& arguments, const std::string& environment = "") {
    const fs::path out = TestSupport::UniqueTempPath("e2e-cli").replace_extension(".txt");
    const std::string command =
        "env " + environment + " " + std::string(QUILLMOOR_APP) + " " + arguments + " > " + out.string() + " 2>&1";
    const int status = std::system(command.c_str());
    Outcome outcome;
    if (WIFEXITED(status)) outcome.code = WEXITSTATUS(status);
    if (FILE* f = std::fopen(out.string().c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) outcome.output += buf;
        std::fclose(f);
    }
    fs::remove(out);
    return outcome;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

}  // namespace

TEST(App, AnEmptyCloudStoreNameIsAnOptionError) {
    // SQLite would take "" for a temporary store whose uploads vanish at exit.
    const Outcome run = RunGame("--cloud-db '' --frames 1");
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("--cloud-db needs a file name, not an empty one"), std::string::npos) << run.output;
}

TEST(App, AScreenshotThatCannotBeWrittenFailsTheRun) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    // Opens, and every write to it fails with a full disk.
    const Outcome run = RunGame("--frames 2 --screenshot /dev/full");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("cannot write screenshot /dev/full: No space left on device"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the screenshot /dev/full was not written"), std::string::npos) << run.output;
}

TEST(App, AMainSceneThatDoesNotLoadFailsTheRunWithOrWithoutAStartPoint) {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const fs::path assets = TestSupport::UniqueTempPath("e2e-no-assets");
    fs::create_directories(assets);
    for (const char* arguments : {"--frames 2", "--start shop --frames 2"}) {
        SCOPED_TRACE(arguments);
        const Outcome run = RunGame(arguments, "QUILLMOOR_ASSET_DIR=" + assets.string());
        EXPECT_EQ(run.code, 1) << run.output;
        EXPECT_NE(run.output.find("the main scene Assets/Scenes/Main.scene.json did not load"), std::string::npos)
            << run.output;
    }
    fs::remove_all(assets);
}

TEST(App, ThePlaythroughsScreenshotsNeedItsStartPointAndAFolderThatCanBeMade) {
    const struct {
        const char* arguments;
        const char* says;
    } optionErrors[] = {
        {"--shots /tmp/quillmoor-shots --frames 1", "--shots needs --start playthrough"},
        {"--start shop --shots /tmp/quillmoor-shots --frames 1", "--shots needs --start playthrough"},
        {"--start playthrough --shots", "--shots needs a folder"},
    };
    for (const auto& c : optionErrors) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = RunGame(c.arguments);
        EXPECT_EQ(run.code, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    const Outcome run = RunGame("--start playthrough --shots /dev/null/shots --frames 2");
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("cannot make the folder /dev/null/shots"), std::string::npos) << run.output;
}
