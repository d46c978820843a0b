/*
 * Checks where Files looks for data and assets, and how it reads and writes whole files. The path
 * tests set environment variables and compare paths without touching the disk; the others work in
 * a temporary folder, which they remove at their end. The last test replaces fsync for the whole
 * program and listens through the shared `syncLog` pointer, so it can follow the order of steps
 * inside WriteAll.
 */
#include "platform/core/files.hpp"
#include "support/env_guard.hpp"
#include "support/temp_path.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

using namespace Platform;
using TestSupport::EnvGuard;
namespace fs = std::filesystem;

namespace {
// Returns a path that does not exist yet: leftovers are removed and nothing is created. A test
// that needs the folder makes it itself, while the first write test relies on WriteAll to do so.
fs::path TempDir(const char* name) {
    fs::path dir = TestSupport::UniqueTempPath(std::string("files-") + name);
    fs::remove_all(dir);
    return dir;
}
}  // namespace

TEST(Files, DataDirPrefersTheOverrideThenXdgThenHome) {
    EnvGuard env;
    env.Set("QUILLMOOR_DATA_DIR", "/tmp/override");
    env.Set("XDG_DATA_HOME", "/tmp/xdg");
    env.Set("HOME", "/tmp/home");
    EXPECT_EQ(Files::DataDir(), fs::path("/tmp/override"));
    env.Set("QUILLMOOR_DATA_DIR", nullptr);
    EXPECT_EQ(Files::DataDir(), fs::path("/tmp/xdg/quillmoor"));
    // An empty XDG_DATA_HOME counts as unset, so the default below HOME applies.
    env.Set("XDG_DATA_HOME", "");
    EXPECT_EQ(Files::DataDir(), fs::path("/tmp/home/.local/share/quillmoor"));
}

TEST(Files, AssetAddressesStayInsideTheAssetFolder) {
    EnvGuard env;
    env.Set("QUILLMOOR_ASSET_DIR", "/game/assets");
    struct Case {
        std::string_view address;
        std::optional<fs::path> expected;
    };
    // The leading "Assets/" stands for the asset folder itself and is dropped; other relative
    // addresses are taken below it as they are. The entry with a null byte needs its explicit
    // length of 11, or the view would end at that byte.
    const Case cases[] = {
        {"Assets/Config/Resources/ItemCfg.txt", fs::path("/game/assets/Config/Resources/ItemCfg.txt")},
        {"Scenes/Main.scene.json", fs::path("/game/assets/Scenes/Main.scene.json")},
        {"Assets/../secret.txt", std::nullopt},
        {"Assets/Config/../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {std::string_view("Assets/..\0x", 11), std::nullopt},  // the system would read "assets/.."
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Files::AssetPath(c.address), c.expected) << c.address;
}

TEST(Files, AddressesHaveOneSpellingThatStillStaysInside) {
    EnvGuard env;
    env.Set("QUILLMOOR_ASSET_DIR", "/game/assets");
    struct Case {
        std::string_view address;
        std::string_view normal;
    };
    // Each ".." cancels the folder before it, but not the leading "Assets": in
    // "Assets/F/../../../etc/passwd" the first one removes F and the other two stay. Cancelling
    // "Assets" too would turn "Assets/../secret.txt" into an ordinary address inside the folder.
    const Case cases[] = {
        {"Assets/F/t.prefab", "Assets/F/t.prefab"},
        {"Assets/F/d0/../t.prefab", "Assets/F/t.prefab"},
        {"Assets/F/./d0/d1/../../t.prefab", "Assets/F/t.prefab"},
        {"Assets//F///t.prefab", "Assets/F/t.prefab"},
        {"Assets/F/t.prefab/", "Assets/F/t.prefab"},
        {"Scenes/x/../Main.scene.json", "Scenes/Main.scene.json"},
        // Climbing out stays visible, and still maps to nothing.
        {"Assets/../secret.txt", "Assets/../secret.txt"},
        {"Assets/F/../../../etc/passwd", "Assets/../../etc/passwd"},
        {"/etc/../etc/passwd", "/etc/passwd"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Files::NormalAddress(c.address), c.normal) << c.address;
        // Every spelling maps to the file its one spelling maps to.
        EXPECT_EQ(Files::AssetPath(c.address).has_value(), Files::AssetPath(c.normal).has_value()) << c.address;
    }
    EXPECT_EQ(Files::AssetPath(Files::NormalAddress("Assets/F/../../secret.txt")), std::nullopt);
}

TEST(Files, WriteAllReplacesTheWholeFileThroughATemporaryOne) {
    const fs::path dir = TempDir("write");
    const fs::path file = dir / "One" / "save.bin";
    ASSERT_TRUE(Files::WriteAll(file, "first, longer content"));
    // The second content is shorter and holds a null byte, so a leftover tail of the first or a
    // cut at the null would both show.
    ASSERT_TRUE(Files::WriteAll(file, std::string("sec\0nd", 6)));
    EXPECT_EQ(Files::ReadAll(file), std::optional<std::string>(std::string("sec\0nd", 6)));
    // Only the file itself is left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Files::ReadAll(dir / "missing.bin"), std::nullopt);
    fs::remove_all(dir);
}

TEST(Files, WriteAllFailsWithoutTouchingTheOldFileWhenTheFolderIsAFile) {
    const fs::path dir = TempDir("blocked");
    fs::create_directories(dir);
    ASSERT_TRUE(Files::WriteAll(dir / "blocker", "x"));
    // The parent of the target is a regular file, so no folder can be made there; the write must
    // report failure and leave that file alone.
    EXPECT_FALSE(Files::WriteAll(dir / "blocker" / "inside.bin", "y"));
    EXPECT_EQ(Files::ReadAll(dir / "blocker"), std::optional<std::string>("x"));
    fs::remove_all(dir);
}

TEST(Files, ReadAllAnswersNothingForWhatIsNotAFileAndSaysWhy) {
    const fs::path dir = TempDir("read");
    fs::create_directories(dir / "folder");
    fs::create_symlink("/proc/self/mem", dir / "failing");  // opens, and every read of it fails
    const std::pair<fs::path, std::string> cases[] = {{dir / "missing.bin", "No such file or directory"},
                                                      {dir / "folder", "Is a directory"},
                                                      {dir, "Is a directory"},
                                                      {dir / "failing", "Input/output error"}};
    // The reasons are the system's own error texts. The failing link covers an error that comes
    // only after the file was opened.
    for (const auto& [path, reason] : cases) {
        std::string why;
        EXPECT_EQ(Files::ReadAll(path, &why), std::nullopt) << path;
        EXPECT_EQ(why, reason) << path;
    }
    // An empty file is still a file.
    ASSERT_TRUE(Files::WriteAll(dir / "empty.bin", ""));
    // Empty content and no content are different answers: only the latter means that the read
    // failed.
    EXPECT_EQ(Files::ReadAll(dir / "empty.bin"), std::optional<std::string>(""));
    fs::remove_all(dir);
}

// Every fsync of this test program is noted while a test listens: the path of what was synced
// and whether the file being written had its new name yet.
namespace {
// `watched` is the final path of the write; whether it exists at the moment of a sync tells if the
// rename has happened.
struct SyncLog {
    fs::path watched;
    std::vector<std::string> synced;
};
// Null means that no test is listening, and syncs then pass through unnoted.
SyncLog* syncLog = nullptr;
}  // namespace

// A definition in the program itself takes precedence over the C library's, so calls from Files
// arrive here.
extern "C" int fsync(int fd) {
    if (syncLog) {
        char target[4096];
        // The link under /proc/self/fd names the open file. readlink adds no terminating null, so
        // the text is built from the returned length.
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
        std::error_code ec;
        syncLog->synced.push_back((n > 0 ? std::string(target, size_t(n)) : std::string("?")) +
                                  (fs::exists(syncLog->watched, ec) ? " (renamed)" : " (not yet renamed)"));
    }
    // Goes to the kernel directly, because calling fsync here would call this function again.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

TEST(Files, WriteAllSyncsTheFileBeforeItsRenameAndTheFolderAfter) {
    const fs::path dir = TempDir("sync");
    fs::create_directories(dir);
    // The kernel reports resolved paths, so the expected ones must be resolved too; canonical
    // needs the folder to exist.
    const fs::path folder = fs::canonical(dir);
    SyncLog log{.watched = folder / "save.bin", .synced = {}};
    syncLog = &log;
    const bool written = Files::WriteAll(dir / "save.bin", "content");
    // The pointer refers to a local variable and must be cleared before that goes out of scope.
    syncLog = nullptr;
    EXPECT_TRUE(written);
    // The content must reach the disk before the new name points to it, and the folder's sync then
    // makes the rename itself durable.
    EXPECT_EQ(log.synced, (std::vector<std::string>{(folder / "save.bin.tmp").string() + " (not yet renamed)",
                                                    folder.string() + " (renamed)"}));
    EXPECT_EQ(Files::ReadAll(dir / "save.bin"), std::optional<std::string>("content"));
    fs::remove_all(dir);
}
