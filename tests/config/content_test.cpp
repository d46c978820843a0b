// The table texts that ship under assets/: every table loads and every row reads.
#include "support/table_folder.hpp"

#include "config/load_all_tables.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using Platform::Log::Capture;
using Platform::Log::Level;

class ShippedTables : public ::testing::Test {
protected:
    // The loaded tables are static and outlive a test. They are dropped before and after each one,
    // so that rows left by another test cannot stand in for the shipped ones.
    void SetUp() override {
        Cfg::H::TableTexts::SetFolder({});
        ConfigTest::UnInitAllTables();
    }
    void TearDown() override { ConfigTest::UnInitAllTables(); }
    Capture quiet_;
};

template <class Table>
void ExpectEveryRowReads(const char* name) {
    SCOPED_TRACE(name);
    std::optional<std::filesystem::path> path =
        Platform::Files::AssetPath(std::string("Assets/Config/Resources/") + name + ".txt");
    // A failed ASSERT leaves this helper only, so the remaining tables are still checked by the
    // caller. SCOPED_TRACE adds the table's name to each failure.
    ASSERT_TRUE(path && std::filesystem::is_regular_file(*path)) << "no table text for " << name;
    // Created right before the load, so that the count below concerns this table alone.
    Capture log;
    ASSERT_NO_THROW(Table::LoadAllLine());
    EXPECT_FALSE(Table::Is().empty());
    EXPECT_EQ(log.Count(Level::Info, "哈哈"), 0) << "duplicate ids";
    for (const auto& row : Table::Is()) {
        EXPECT_EQ(row->LineStr(), std::nullopt);
        EXPECT_GT(row->Id(), 0) << "row " << row->Idx();
    }
}

TEST_F(ShippedTables, EveryTableLoadsAndEveryRowReads) {
    ExpectEveryRowReads<Cfg::C::CAllPlayer>("AllPlayerCfg");
    ExpectEveryRowReads<Cfg::C::CItem>("ItemCfg");
    ExpectEveryRowReads<Cfg::C::CKnowledge>("KnowledgeCfg");
    ExpectEveryRowReads<Cfg::C::CMagic>("MagicCfg");
    ExpectEveryRowReads<Cfg::C::CPain>("PainCfg");
    ExpectEveryRowReads<Cfg::C::CProp>("PropCfg");
    ExpectEveryRowReads<Cfg::C::CQERURecruit>("QERURecruitCfg");
}

TEST_F(ShippedTables, BootLoadFindsNothingWrong) {
    Capture log;
    // A true result is not enough: the load must also log no error and no warning, so the capture
    // has to exist before it runs.
    EXPECT_TRUE(Cfg::LoadAllTables());
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
    EXPECT_EQ(log.Count(Level::Warning, ""), 0);
}

// What the shop needs of the item table: an item template address for every row, the five
// rolled qualities each with at least one item, and three different starter items.
TEST_F(ShippedTables, ItemTableServesTheShop) {
    std::map<int, int> itemsByQuality;
    // There is no explicit load here; Is() brings in the rows on first use.
    for (const auto& row : Cfg::C::CItem::Is()) {
        EXPECT_TRUE(row->MagicPath().starts_with("Assets/Quillmoor/Res/Prefab/Item/")) << row->MagicPath();
        EXPECT_TRUE(row->MagicPath().ends_with(".prefab")) << row->MagicPath();
        // Quality 6 is refused, as is anything outside 1 to 5 other than 7.
        EXPECT_TRUE((row->Color() >= 1 && row->Color() <= 5) || row->Color() == 7) << row->Id();
        EXPECT_GT(row->Price(), 0) << row->Id();
        ++itemsByQuality[row->Color()];
    }
    // Indexing the map creates a missing quality with count 0, so the check fails with a readable
    // number.
    for (int quality = 1; quality <= 5; ++quality) EXPECT_GE(itemsByQuality[quality], 1) << "quality " << quality;
    EXPECT_GE(itemsByQuality[7], 3);
}

}  // namespace
