#include "toolkit/super_save_data.hpp"

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/serial/binary_form.hpp"
#include "support/save_store_root.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace Velk::Tool {
namespace {

namespace fs = std::filesystem;
namespace Binary = Platform::Serial::Binary;
using Platform::Log::Level;

class SuperSaveDataTest : public ::testing::Test {
protected:
    Platform::Log::Capture log;
    TestSupport::SaveStoreRoot store;

    fs::path File() const { return store.root / "SuperSaveData" / "One" / "U1587wea"; }
    std::string FileBytes() const { return Platform::Files::ReadAll(File()).value_or("<no file>"); }
};

TEST_F(SuperSaveDataTest, FirstStartMakesTheFoldersWritesNothingAndAnswersDefaults) {
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 0);
    EXPECT_EQ(SuperSaveData::Get<float>("SfxVolume", 1), 1);
    EXPECT_TRUE(fs::is_directory(store.root / "SuperSaveData" / "One"));
    EXPECT_FALSE(fs::exists(store.root / "SuperSaveData" / "Two"));
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(SuperSaveData::FileFullName(), File());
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
    SuperSaveData::Set<int>("Rank", 9);  // replaced in place
    EXPECT_EQ(FileBytes(), Binary::WriteKeyValues({{"Rank", Binary::WriteInt(9)},
                                                   {"SfxVolume", Binary::WriteFloat(0.5f)},
                                                   {"BackgroundVolume", Binary::WriteFloat(0.8f)},
                                                   {"UIVolume", Binary::WriteFloat(0.25f)}}));
    store.Restart();
    EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 9);
    EXPECT_EQ(SuperSaveData::Get<float>("SfxVolume", 1), 0.5f);
    EXPECT_EQ(SuperSaveData::Get<float>("BackgroundVolume", 1), 0.8f);
    EXPECT_EQ(SuperSaveData::Get<float>("UIVolume", 1), 0.25f);
    EXPECT_FALSE(fs::exists(File().string() + ".tmp")) << "written through a temporary file";
}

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
    EXPECT_EQ(FileBytes(), Binary::WriteKeyValues({}));
    store.Restart();
    EXPECT_FALSE(SuperSaveData::HasKey("B"));
}

TEST_F(SuperSaveDataTest, AnUnreadableFileIsMovedAsideAndTheStoreWorksAfterwards) {
    const std::string good = Binary::WriteKeyValues({{"Rank", Binary::WriteInt(5)}});
    for (const std::string& bytes : {good.substr(0, good.size() - 3), std::string("garbage, not a store")}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(Platform::Files::WriteAll(File(), bytes));
        store.Restart();
        log.Clear();
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 0);
        EXPECT_TRUE(log.Contains(Level::Error, "does not read back"));
        EXPECT_EQ(Platform::Files::ReadAll(File().string() + ".corrupt"), bytes);
        EXPECT_FALSE(fs::exists(File()));

        SuperSaveData::Set<int>("Rank", 6);
        store.Restart();
        EXPECT_EQ(SuperSaveData::Get<int>("Rank", 0), 6);
    }
}

TEST_F(SuperSaveDataTest, AFailedWriteIsLoggedAndTheValueStaysInMemory) {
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

    EXPECT_EQ(SuperSaveData::LoadData<int>("none", 7), 7);
    EXPECT_TRUE(log.Contains(Level::Info, "none表示加载失败"));
    SuperSaveData::DeleteData("none");
    EXPECT_TRUE(log.Contains(Level::Warning, "DeleteData: none文件不存在，无需删除"));
    EXPECT_FALSE(fs::exists(File())) << "per-key files leave the store file alone";
}

TEST_F(SuperSaveDataTest, FileKeysThatCouldLeaveTheirFolderAreRefused) {
    const fs::path base = store.root / "SuperSaveData";
    fs::create_directories(base / "One");
    Platform::Files::WriteAll(base / "victim.bytes", "keep");
    for (const std::string& key : {std::string(""), std::string("../victim"), std::string("a/b"), std::string("a\\b"),
                                   std::string(".."), std::string("x\0y", 3), std::string("line\nbreak")}) {
        SCOPED_TRACE(key);
        log.Clear();
        SuperSaveData::SaveData<int>(key, 1);
        EXPECT_EQ(SuperSaveData::LoadData<int>(key, 9), 9);
        SuperSaveData::DeleteData(key);
        EXPECT_EQ(log.Count(Level::Error, "cannot name a file"), 3);
    }
    EXPECT_EQ(Platform::Files::ReadAll(base / "victim.bytes"), "keep");
    EXPECT_FALSE(fs::exists(base / "Two")) << "no file was touched";
}

}  // namespace
}  // namespace Velk::Tool
