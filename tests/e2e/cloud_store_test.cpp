// The game keeps its cloud snapshots where --cloud-db says, and places the realm ladder at start.
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string RunGame(const std::string& arguments, int& status) {
    const fs::path out = TestSupport::UniqueTempPath("e2e-cloud").replace_extension(".txt");
    status = std::system((std::string(QUILLMOOR_APP) + " " + arguments + " > " + out.string() + " 2>&1").c_str());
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

TEST(App, ACloudStoreOptionWithoutAFileIsRefused) {
    int status = 0;
    const std::string text = RunGame("--cloud-db", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("--cloud-db needs a file name"), std::string::npos) << text;
}
