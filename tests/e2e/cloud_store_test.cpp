// The game keeps its cloud snapshots where --cloud-db says, and places the realm ladder at start.
#include "platform/cloud/local_cloud_service.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

namespace fs = std::filesystem;

namespace {
std::string RunGame(const std::string& arguments, int& status, const std::string& environment = {}) {
    const fs::path out = TestSupport::UniqueTempPath("e2e-cloud").replace_extension(".txt");
    const std::string env = environment.empty() ? std::string() : "env " + environment + " ";
    status = std::system((env + std::string(QUILLMOOR_APP) + " " + arguments + " > " + out.string() + " 2>&1").c_str());
    std::string text;
    if (FILE* f = std::fopen(out.string().c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) text += buf;
        std::fclose(f);
    }
    fs::remove(out);
    return text;
}
}  // namespace

TEST(App, KeepsTheCloudStoreInTheNamedFile) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    const fs::path folder = TestSupport::UniqueTempPath("e2e-cloud-db");
    const fs::path db = folder / "shared" / "snapshots.db";
    int status = 0;
    const std::string text = RunGame("--frames 2 --cloud-db " + db.string(), status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_TRUE(fs::exists(db)) << text;
    EXPECT_NE(text.find("当前段位: 凡人境 - 入门"), std::string::npos) << text;
    fs::remove_all(folder);
}

// Three players on one machine: three data folders (profiles), one shared store. Each opens the
// leaderboard, which sends its score; the third sees all three.
TEST(App, ThreeProfilesSharingAStoreAreThreePlayersOnTheLeaderboard) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    const fs::path folder = TestSupport::UniqueTempPath("e2e-three-players");
    const fs::path db = folder / "shared.db";
    const std::vector<std::string> names{"甲木", "乙火", "丙土"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const fs::path data = folder / ("profile" + std::to_string(i));
        int status = 0;
        const std::string text =
            RunGame("--start leaderboard --frames 200 --name " + names[i] + " --cloud-db " + db.string(), status,
                    "QUILLMOOR_DATA_DIR=" + data.string());
        EXPECT_EQ(status, 0) << text;
        EXPECT_NE(text.find("login success:" + names[i]), std::string::npos) << text;
    }
    Platform::Cloud::LocalCloudService store(db);
    Platform::Task<Platform::Cloud::CloudResult<std::vector<Platform::Cloud::Ranking>>> top = store.LeaderboardTop({});
    ASSERT_TRUE(top.IsDone());
    ASSERT_TRUE(top.Result() && top.Result()->Ok());
    std::vector<std::string> listed;
    for (const auto& ranking : *top.Result()->value) listed.push_back(ranking.nickname.value_or("?"));
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    fs::remove_all(folder);
}

TEST(App, ACloudStoreOptionWithoutAFileIsRefused) {
    int status = 0;
    const std::string text = RunGame("--cloud-db", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("--cloud-db needs a file name"), std::string::npos) << text;
}
