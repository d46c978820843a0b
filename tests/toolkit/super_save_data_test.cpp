/*
 * Drives the key-value store and its per-key files against real files under a root made for each
 * test. Values go in through the static calls, a restart makes the next call load from disk again,
 * and the results are checked both through the getters and as raw bytes on disk. The expected
 * bytes are built with the same binary writers, so the tests pin which entries are written and in
 * what order, not the encoding itself. Later tests put damaged or unreadable files in place of the
 * store file and check the log, the values answered and what is left on disk.
 */
#include "toolkit/super_save_data.hpp"

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/serial/binary_form.hpp"
#include "support/save_store_root.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Velk::Tool {
namespace {

namespace fs = std::filesystem;
namespace Binary = Platform::Serial::Binary;
using Platform::Log::Level;

class SuperSaveDataTest : public ::testing::Test {
protected:
    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;

    // The shared store file lives in One. Per-key files go to Two, so either side can be checked
    // for being left alone.
    fs::path File() const { return store.root / "SuperSaveData" / "One" / "U1587wea"; }
    // A missing file becomes a marker text, so a comparison fails with readable output instead of
    // reading an empty optional.
    std::string FileBytes() const { return Platform::Files::ReadAll(File()).value_or("<no file>"); }
};

TEST_F(SuperSaveDataTest, FirstStartMakesTheFoldersWritesNothingAndAnswersDefaults) {
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 0);
    EXPECT_EQ(SuperSaveData::Get<float>("SfxVolume", 1), 1);
    EXPECT_TRUE(fs::is_directory(store.root / "SuperSaveData" / "One"));
    // Two is not made by the shared store; only the per-key calls need it.
    EXPECT_FALSE(fs::exists(store.root / "SuperSaveData" / "Two"));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(SuperSaveData::FileFullName(), File());
    // Both reads above reach the store, so a count of 1 shows that the second did not set it up
    // again.
    EXPECT_EQ(log.Count(Level::Info, "Initializing SuperSaveData"), 1) << "set up once";
}

TEST_F(SuperSaveDataTest, ARestartReadsBackTheWorkedExampleAndAllFourKeys) {
    SuperSaveData::Set<int>("Rank", 3);
    EXPECT_EQ(FileBytes(), Binary::WriteKeyValues({{"Rank", Binary::WriteInt(3)}}));
    store.Restart();
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 3);

    SuperSaveData::Set<float>("SfxVolume", 0.5f);
    SuperSaveData::Set<float>("BackgroundVolume", 0.8f);
    SuperSaveData::Set<float>("UIVolume", 0.25f);
    // Rank is set last but must stay first in the bytes below. A delete followed by an append
    // would move it behind UIVolume.
    SuperSaveData::Set<int>("Rank", 9);  // replaced in place
    EXPECT_EQ(FileBytes(), Binary::WriteKeyValues({{"Rank", Binary::WriteInt(9)},
                                                   {"SfxVolume", Binary::WriteFloat(0.5f)},
                                                   {"BackgroundVolume", Binary::WriteFloat(0.8f)},
                                                   {"UIVolume", Binary::WriteFloat(0.25f)}}));
    store.Restart();
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 9);
    // The default of 1 differs from the three stored volumes, so a lost key cannot pass. The
    // comparison is exact even for 0.8, which a float holds only approximately, because the same
    // bits must come back.
    EXPECT_EQ(SuperSaveData::Get<float>("SfxVolume", 1), 0.5f);
    EXPECT_EQ(SuperSaveData::Get<float>("BackgroundVolume", 1), 0.8f);
    EXPECT_EQ(SuperSaveData::Get<float>("UIVolume", 1), 0.25f);
    EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "written through a temporary file";
}

// A stored int 2 read as float gives the default 1, not a converted 2. The failed read must not
// damage the entry, so reading it as int afterwards still gives 2.
TEST_F(SuperSaveDataTest, AValueOfAnotherTypeAnswersTheDefaultWithAWarning) {
    SuperSaveData::Set<int>("SfxVolume", 2);
    EXPECT_EQ(SuperSaveData::Get<float>("SfxVolume", 1), 1);
    EXPECT_TRUE(log.Contains(Level::Warning, "\"SfxVolume\" was not stored as float"));
    EXPECT_EQ(SuperSaveData::Get<int>("SfxVolume", 0), 2);
}

TEST_F(SuperSaveDataTest, DeletingKeys) {
    SuperSaveData::Set<int>("A", 1);
    SuperSaveData::Set<int>("B", 2);
    SuperSaveData::Set<int>("C", 3);
    // The order goes A B C, then B C after the delete, then B C A, since a deleted key loses its
    // old place.
    SuperSaveData::DeleteKey("A");
    SuperSaveData::Set<int>("A", 4);
    EXPECT_EQ(FileBytes(), Binary::WriteKeyValues(
                               {{"B", Binary::WriteInt(2)}, {"C", Binary::WriteInt(3)}, {"A", Binary::WriteInt(4)}}))
        << "the rest keep their order, a new key goes last";

    const std::string before = FileBytes();
    SuperSaveData::DeleteKey("missing");
    EXPECT_TRUE(log.Contains(Level::Warning, "删除失败，没有找到指定Key:missing"));
    EXPECT_EQ(FileBytes(), before);

    SuperSaveData::DeleteAll();
    // The emptied store is still written as a list with no entries. Had the file been removed,
    // FileBytes would answer its marker text.
    EXPECT_EQ(FileBytes(), Binary::WriteKeyValues({}));
    // The restart makes HasKey answer from the file and not from what memory held.
    store.Restart();
    EXPECT_FALSE(SuperSaveData::HasKey("B"));
}

/// The kept copies of corrupt store files beside the store, by name.
std::map<std::string, std::string> KeptCopies(const fs::path& file) {
    std::map<std::string, std::string> kept;
    // This iterator throws when the folder is missing, so callers must have had the store folder
    // made first.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // The prefix includes the store's own file name, which leaves out the store file itself
        // and its temporary file.
        if (name.starts_with(file.filename().string() + ".corrupt-"))
            kept[name] = Platform::Files::ReadAll(entry.path()).value_or("<unreadable>");
    }
    return kept;
}

// Whole seconds, the same unit as the stamps in the names of kept copies, so the range checks can
// include both ends.
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(SuperSaveDataTest, ACorruptFileIsKeptAsideUnderItsTimeAndTheStoreWorksAfterwards) {
    const std::string good = Binary::WriteKeyValues({{"Rank", Binary::WriteInt(5)}});
    // Losing the last three bytes gives a file that starts like a real store but ends inside its
    // data. The garbage text is the other kind of damage.
    const std::string cut = good.substr(0, good.size() - 3);
    const std::string garbage = "garbage, not a store";
    const std::int64_t before = UnixNow();
    // Two corruptions in a row, within one second: the second keeps a copy of its own.
    for (const std::string& bytes : {cut, garbage}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(Platform::Files::WriteAll(File(), bytes));
        store.Restart();
        // Cleared after the restart, so the error found below comes from this round and not from
        // the one before.
        log.Clear();
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 0);
        EXPECT_TRUE(log.Contains(Level::Error, "does not read back"));
        EXPECT_FALSE(fs::exists(File()));

        // The store must be writable again after the damage. The file written here is then
        // overwritten with garbage by the second round.
        SuperSaveData::Set<int>("Rank", 6);
        store.Restart();
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 6);
    }
    const auto kept = KeptCopies(File());
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents;
    for (const auto& [name, bytes] : kept) {
        const std::string stamp = name.substr(std::string("U1587wea.corrupt-").size());
        // The conversion stops at the first character that is not a digit, so a stamp with a
        // suffix, such as 500-2, still yields its seconds, 500.
        const std::int64_t time = std::stoll(stamp);
        EXPECT_GE(time, before) << name;
        EXPECT_LE(time, UnixNow()) << name;
        contents.push_back(bytes);
    }
    // The map is ordered by file name, which need not follow the order of the two corruptions, so
    // both lists are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected{cut, garbage};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected) << "neither copy was written over";
}

TEST_F(SuperSaveDataTest, OnlyTheFiveNewestCorruptCopiesAreKept) {
    // This read is made only for its side effect of creating the One folder; its answer does not
    // matter.
    SuperSaveData::Get<int>("Rank", 0);
    const fs::path one = File().parent_path();
    // Five old copies plus the one made below are six, one over the limit, so the copy stamped 100
    // has to go. The suffixed 500-2 counts as a copy like the others.
    for (const char* old : {"100", "200", "300", "400", "500-2"})
        ASSERT_TRUE(Platform::Files::WriteAll(one / (std::string("U1587wea.corrupt-") + old), old));
    ASSERT_TRUE(Platform::Files::WriteAll(one / "U1587wea.corrupt-notes", "not a kept copy"));
    ASSERT_TRUE(Platform::Files::WriteAll(File(), "broken"));
    store.Restart();
    SuperSaveData::Get<int>("Rank", 0);
    std::map<std::string, std::string> kept;
    // The new copy's stamp is the current time and cannot be known in advance, so it is recognised
    // by its contents and renamed for the comparison.
    for (const auto& [name, bytes] : KeptCopies(File()))
        kept[name.substr(std::string("U1587wea.corrupt-").size())] = bytes == "broken" ? "<new>" : name;
    std::vector<std::string> stamps;
    for (const auto& [stamp, what] : kept) stamps.push_back(what == "<new>" ? what : stamp);
    std::sort(stamps.begin(), stamps.end());
    // The expected order is plain character order: digits sort before the angle bracket, and that
    // before letters.
    EXPECT_EQ(stamps, (std::vector<std::string>{"200", "300", "400", "500-2", "<new>", "notes"}))
        << "the oldest went; a file of another name is left alone";
}

TEST_F(SuperSaveDataTest, AFileThatCannotBeReadStaysWhereItIsAndTheSessionKeepsToMemory) {
    const std::string good = Binary::WriteKeyValues({{"Rank", Binary::WriteInt(5)}});
    struct Case {
        const char* name;
        // Puts something unreadable where the store file is; false: not possible here.
        std::function<bool()> block;
        // Runs whether or not the block took hold, so it must be able to undo a block that
        // returned false.
        std::function<void()> unblock;
        const char* why;
    };
    const fs::path file = File();
    // Outside One, so the set-aside original is not in the folder that KeptCopies searches.
    const fs::path kept = store.root / "kept";
    const Case cases[] = {
        // A disk that fails on read: the file opens, and reading it fails. Root reads any file,
        // so the failure is injected through a file whose every read fails.
        {"read fails",
         [&] {
             fs::rename(file, kept);
             // On Linux this opens normally, but reading from its start touches address zero,
             // which is not mapped, and fails with an input/output error.
             fs::create_symlink("/proc/self/mem", file);
             return true;
         },
         [&] {
             fs::remove(file);
             fs::rename(kept, file);
         },
         "Input/output error"},
        {"no permission",
         [&] {
             fs::permissions(file, fs::perms::none);
             std::ifstream probe(file);
             return !probe.is_open();  // root opens it all the same
         },
         [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Platform::Files::WriteAll(file, good));
        if (!c.block()) {
            c.unblock();
            continue;
        }
        store.Restart();
        log.Clear();
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 0);
        EXPECT_TRUE(log.Contains(Level::Error, "cannot be read (" + std::string(c.why) + ")"));
        // The 7 lives in memory only. The file keeps its 5, and no failed save is logged because
        // nothing is written while the file is unreadable.
        SuperSaveData::Set<int>("Rank", 7);
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 7) << "the session goes on in memory";
        EXPECT_FALSE(log.Contains(Level::Error, "not saved"));
        c.unblock();
        EXPECT_EQ(Platform::Files::ReadAll(file), good) << "not moved aside, not written over";
        EXPECT_TRUE(KeptCopies(file).empty());
        store.Restart();
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 5) << "the next start reads it again";
    }
}

TEST_F(SuperSaveDataTest, AFailedWriteIsLoggedAndTheValueStaysInMemory) {
    // Loads the store while the path is still free, so that the folder placed below meets the
    // write and not the first read.
    SuperSaveData::Get<int>("Rank", 0);
    // A folder where the file should be: the rename over it fails.
    fs::create_directories(File() / "blocker");
    SuperSaveData::Set<int>("Rank", 4);
    EXPECT_TRUE(log.Contains(Level::Error, "the store was not saved"));
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 4);
}

TEST_F(SuperSaveDataTest, PerKeyFiles) {
    const fs::path two = store.root / "SuperSaveData" / "Two";
    SuperSaveData::SaveData<int>("a", 1, SuperSaveData::DataFormat::Binary);
    EXPECT_EQ(Platform::Files::ReadAll(two / "a.bytes"), Binary::WriteInt(1));
    EXPECT_EQ(SuperSaveData::LoadData<int>("a", 0, SuperSaveData::DataFormat::Binary), 1);
    SuperSaveData::DeleteData("a", SuperSaveData::DataFormat::Binary);
    EXPECT_EQ(log.Count(Level::Info, "DeleteData: a删除成功"), 1);
    EXPECT_FALSE(fs::exists(two / "a.bytes"));

    SuperSaveData::SaveData<float>("v", 0.5f, SuperSaveData::DataFormat::JSON);
    EXPECT_EQ(Platform::Files::ReadAll(two / "v.json"), "0.5");
    EXPECT_EQ(SuperSaveData::LoadData<float>("v", 1, SuperSaveData::DataFormat::JSON), 0.5f);

    // A missing file is an ordinary answer: the caller's default comes back with an info line,
    // while deleting a missing file gives a warning.
    EXPECT_EQ(SuperSaveData::LoadData<int>("none", 7), 7);
    EXPECT_TRUE(log.Contains(Level::Info, "none表示加载失败"));
    SuperSaveData::DeleteData("none");
    EXPECT_TRUE(log.Contains(Level::Warning, "DeleteData: none文件不存在，无需删除"));
    EXPECT_FALSE(fs::exists(File())) << "per-key files leave the store file alone";
}

TEST_F(SuperSaveDataTest, FileKeysThatCouldLeaveTheirFolderAreRefused) {
    const fs::path base = store.root / "SuperSaveData";
    // One is made by hand and Two is not, so the last check can tell whether a refused key got as
    // far as creating the per-key folder.
    fs::create_directories(base / "One");
    // In the binary format, the key ../victim taken from Two would resolve to exactly this file.
    Platform::Files::WriteAll(base / "victim.bytes", "keep");
    // The key with a zero byte needs its length given; without it the string would end at x, which
    // is a valid key.
    for (const std::string& key : {std::string(""), std::string("../victim"), std::string("a/b"), std::string("a\\b"),
                                   std::string(".."), std::string("x\0y", 3), std::string("line\nbreak")}) {
        SCOPED_TRACE(key);
        log.Clear();
        SuperSaveData::SaveData<int>(key, 1);
        EXPECT_EQ(SuperSaveData::LoadData<int>(key, 9), 9);
        SuperSaveData::DeleteData(key);
        // One error each from saving, loading and deleting. The log is cleared per key, so the
        // counts do not add up.
        EXPECT_EQ(log.Count(Level::Error, "cannot name a file"), 3);
    }
    EXPECT_EQ(Platform::Files::ReadAll(base / "victim.bytes"), "keep");
    EXPECT_FALSE(fs::exists(base / "Two")) << "no file was touched";
}

}  // namespace
}  // namespace Velk::Tool
