// Loading a table text into rows: lines, ids, order, logs, reloads and failures.
#include "support/table_folder.hpp"

#include "config/load_all_tables.hpp"
#include "platform/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using ConfigTest::TableFolder;
using Item = Cfg::C::CItem;
using Platform::Log::Capture;
using Platform::Log::Level;

struct LoadedRow {
    int id;
    int idx;
    std::optional<std::string> line;
    bool operator==(const LoadedRow&) const = default;
};

void PrintTo(const LoadedRow& r, std::ostream* os) {
    *os << "{id " << r.id << ", idx " << r.idx << ", line "
        << (r.line ? ::testing::PrintToString(*r.line) : std::string("none")) << "}";
}

std::vector<LoadedRow> Loaded() {
    std::vector<LoadedRow> rows;
    for (const auto& row : Item::Is()) rows.push_back({row->Id(), row->Idx(), row->LineStr()});
    return rows;
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<LoadedRow> rows;
    int duplicates;  // "哈哈" lines
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class TableLines : public TableFolder, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TableLines, LoadsRowsInLineOrder) {
    const LineCase& c = GetParam();
    Write("ItemCfg", c.text);
    Capture log;
    EXPECT_EQ(Loaded(), c.rows);
    EXPECT_EQ(log.Count(Level::Info, "哈哈"), c.duplicates);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TableLines,
    ::testing::Values(
        LineCase{"HeaderOnly", "id\tmagic_path\tcolor\tprice\n", {}, 0}, LineCase{"Empty", "", {}, 0},
        LineCase{"EmptyLinesSkippedAndNotCounted",
                 "\n\nid\tpath\n\n101\ta\t1\t2\n\n\n102\tb\t1\t2\n\n",
                 {{101, 0, "101\ta\t1\t2"}, {102, 1, "102\tb\t1\t2"}},
                 0},
        LineCase{"NoFinalLineFeed", "h\n5\ta\t1\t2", {{5, 0, "5\ta\t1\t2"}}, 0},
        LineCase{"SpacesRemovedBeforeTheId", "h\n  101\tAB C\t3\n", {{101, 0, "101\tABC\t3"}}, 0},
        LineCase{"IdStopsAtFirstNonDigit", "h\n12abc\tx\n", {{12, 0, "12abc\tx"}}, 0},
        LineCase{"NoLeadingDigitIsIdZeroAndOnlyFirstStays", "h\nabc\n-5\n\t7\n", {{0, 0, "abc"}}, 2},
        LineCase{"FirstDuplicateWins", "h\n7\tfirst\n8\tx\n7\tsecond\n", {{7, 0, "7\tfirst"}, {8, 1, "8\tx"}}, 1},
        LineCase{"LineOrderNotIdOrder", "h\n30\n10\n20\n", {{30, 0, "30"}, {10, 1, "10"}, {20, 2, "20"}}, 0},
        LineCase{"LineOfSpacesIsARow", "h\n   \n5\tx\n", {{0, 0, ""}, {5, 1, "5\tx"}}, 0},
        LineCase{"LineOfSpacesAfterIdZeroIsDropped", "h\n0\tx\n  \n", {{0, 0, "0\tx"}}, 1},
        LineCase{"CarriageReturnStaysInLastCell", "h\r\n1\ta\r\n2\tb\r\n", {{1, 0, "1\ta\r"}, {2, 1, "2\tb\r"}}, 0},
        LineCase{"CrlfEmptyLineIsARow", "h\r\n\r\n1\ta\r\n", {{0, 0, "\r"}, {1, 1, "1\ta\r"}}, 0},
        LineCase{"ByteOrderMarkStaysInHeader", "\xEF\xBB\xBFid\tpath\n1\ta\n", {{1, 0, "1\ta"}}, 0},
        LineCase{"FirstNonEmptyLineIsHeader", "\n101\ta\n102\tb\n", {{102, 0, "102\tb"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFolder, LogsResourceNameThenRowCountsAtDebug) {
    Write("ItemCfg", "h\n1\ta\n2\tb\n1\tc\n3\td\n");
    Capture log;
    Item::ConfigMap();
    std::vector<std::pair<Level, std::string>> lines;
    for (const auto& line : log.Lines()) lines.emplace_back(line.level, line.text);
    // The per-row counts are debug lines; the name and the duplicate stay info.
    EXPECT_THAT(lines, ::testing::ElementsAre(
                           std::pair{Level::Info, std::string("ItemCfg")}, std::pair{Level::Debug, std::string("1")},
                           std::pair{Level::Debug, std::string("2")}, std::pair{Level::Info, std::string("哈哈")},
                           std::pair{Level::Debug, std::string("3")}));
}

TEST_F(TableFolder, RowsAreSharedAndListsAreCopies) {
    Write("ItemCfg", "h\n1\ta\t1\t1\n2\tb\t1\t1\n");
    auto first = Item::Is();
    auto second = Item::Is();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);  // same row objects
    EXPECT_EQ(first[0], Item::I(1));
    EXPECT_EQ(Item::Im(), Item::RawDict());
    EXPECT_EQ(&Item::RawDict(), &Item::ConfigMap());

    // Changing what Is and Im return leaves the cache as it was.
    Item::Is().clear();
    Item::Im().Clear();
    EXPECT_EQ(Item::RawList().size(), 2u);
    EXPECT_EQ(Item::RawDict().Size(), 2u);
}

TEST_F(TableFolder, MissingIdGivesNothingAndLogsNothing) {
    Write("ItemCfg", "h\n1\ta\t1\t1\n");
    Item::ConfigMap();
    Capture log;
    EXPECT_EQ(Item::I(2), nullptr);
    EXPECT_EQ(Item::I(0), nullptr);
    EXPECT_EQ(Item::I(-1), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TableFolder, UnInitReadsTheTextAgainWithNewRows) {
    Write("ItemCfg", "h\n1\told\t1\t1\n");
    auto before = Item::I(1);
    ASSERT_NE(before, nullptr);

    Write("ItemCfg", "h\n1\tnew\t1\t1\n");
    EXPECT_EQ(Item::I(1), before);  // loaded tables do not look at the text again

    Item::UnInit();
    auto after = Item::I(1);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->MagicPath(), "new");
    EXPECT_EQ(before->MagicPath(), "old");  // a held row outlives its table
}

TEST_F(TableFolder, ConfigListIsAPictureOfTheMapAtItsFirstRequest) {
    Write("ItemCfg", "h\n1\ta\t1\t1\n");
    EXPECT_EQ(Item::RawList().size(), 1u);
    Item::RawDict().TryAdd(9, std::make_shared<Cfg::G::CItem>());
    EXPECT_EQ(Item::Is().size(), 1u);
    EXPECT_NE(Item::I(9), nullptr);
}

TEST_F(TableFolder, MissingTextFailsOnceThenStaysEmpty) {
    Capture log;
    EXPECT_THROW(Item::I(1), std::runtime_error);
    Write("ItemCfg", "h\n1\ta\t1\t1\n");
    EXPECT_EQ(Item::I(1), nullptr);
    EXPECT_TRUE(Item::Is().empty());
    EXPECT_EQ(log.Count(Level::Info, "ItemCfg"), 1);  // not read again

    Item::UnInit();
    EXPECT_NE(Item::I(1), nullptr);
}

TEST_F(TableFolder, RowTypeWithoutPathFailsOnceThenStaysEmpty) {
    Write("ItemCfg", "h\n1\ta\t1\t1\n");
    Cfg::H::CTypeName::TypePaths withoutItem;
    for (const auto& [type, path] : savedTns_) {
        if (type != typeid(Cfg::G::CItem)) withoutItem.Set(type, path);
    }
    Cfg::H::CTypeName::SetTns(withoutItem);
    EXPECT_THROW(Item::Is(), std::runtime_error);
    EXPECT_TRUE(Item::Is().empty());

    Item::UnInit();
    Cfg::H::CTypeName::SetTns(std::nullopt);
    Cfg::H::CTypeName::UpdateCfgTypePathIns<Cfg::G::CItem>("Assets/Config/Resources/ItemCfg.txt");
    EXPECT_EQ(Cfg::H::CTypeName::Tns(), nullptr);  // nothing to update
    EXPECT_THROW(Item::Is(), std::runtime_error);
}

TEST_F(TableFolder, ChangedPathLoadsByItsFileNameAtTheNextLoad) {
    Write("ItemCfg", "h\n1\ta\t1\t1\n");
    Write("ShopTrial", "h\n2\tb\t1\t1\n");
    EXPECT_NE(Item::I(1), nullptr);

    // Only the file name counts; the folder of the path is not where it is looked up.
    Cfg::H::CTypeName::UpdateCfgTypePathIns<Cfg::G::CItem>("Assets/Elsewhere/Resources/ShopTrial.txt");
    EXPECT_NE(Item::I(1), nullptr);
    Item::UnInit();
    EXPECT_EQ(Item::I(1), nullptr);
    EXPECT_NE(Item::I(2), nullptr);
    EXPECT_EQ(*Cfg::H::CTypeName::Tns()->Find(typeid(Cfg::G::CItem)), "Assets/Elsewhere/Resources/ShopTrial.txt");
}

TEST_F(TableFolder, DefaultPathsNameTheSevenTablesInOrder) {
    std::vector<std::string> paths;
    for (const auto& [type, path] : savedTns_) paths.push_back(path);
    EXPECT_THAT(paths, ::testing::ElementsAre(
                           "Assets/Config/Resources/AllPlayerCfg.txt", "Assets/Config/Resources/ItemCfg.txt",
                           "Assets/Config/Resources/KnowledgeCfg.txt", "Assets/Config/Resources/MagicCfg.txt",
                           "Assets/Config/Resources/PainCfg.txt", "Assets/Config/Resources/PropCfg.txt",
                           "Assets/Config/Resources/QERURecruitCfg.txt"));
    EXPECT_EQ(Cfg::H::CTypeName::ResourceName("Assets/Config/Resources/QERURecruitCfg.txt"), "QERURecruitCfg");
    EXPECT_EQ(Cfg::H::CTypeName::ResourceName("a/b.c.txt"), "b.c");
}

TEST_F(TableFolder, LoadAllLineParsesEveryRowAndStopsAtABrokenOne) {
    Write("ItemCfg", "h\n1\ta\t1\t1\n2\tb\t2\t2\n");
    Item::LoadAllLine();
    for (const auto& row : Item::Is()) EXPECT_EQ(row->LineStr(), std::nullopt);

    Item::UnInit();
    Write("ItemCfg", "h\n1\ta\t1\t1\n2\tshort\n3\tc\t3\t3\n");
    EXPECT_THROW(Item::LoadAllLine(), std::out_of_range);
    EXPECT_EQ(Item::I(1)->LineStr(), std::nullopt);
    EXPECT_EQ(Item::I(3)->LineStr(), "3\tc\t3\t3");
}

// A row type that makes the rows its table lacks: only ids from 100 on, and never 13.
class Generated final : public Cfg::H::CfgRow {
public:
    Generated() { SetIsGenerateConfig(true); }
    using CfgRow::GenerateConfig;
    void GenerateConfig(int id) override {
        if (id == 13) throw std::runtime_error("unlucky");
        SetId(id >= 100 ? id : id + 1);
    }
    void Initialize(int, const std::string&) override {}

private:
    Cfg::H::KvMap InitKvs() override { return {}; }
};

TEST_F(TableFolder, GeneratedRowsJoinTheMapButNotAListBuiltBefore) {
    using Table = Cfg::H::CH<Generated>;
    Cfg::H::CTypeName::UpdateCfgTypePathIns<Generated>("Assets/Config/Resources/GeneratedCfg.txt");
    Write("GeneratedCfg", "h\n1\n");
    Table::UnInit();

    ASSERT_EQ(Table::Is().size(), 1u);
    auto made = Table::I(100);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Id(), 100);
    EXPECT_EQ(Table::I(100), made);
    EXPECT_EQ(Table::Is().size(), 1u);
    EXPECT_EQ(Table::RawDict().Size(), 2u);

    EXPECT_EQ(Table::I(13), nullptr);  // generation failed
    EXPECT_EQ(Table::I(5), nullptr);   // generated a different id
    EXPECT_EQ(Table::RawDict().Size(), 2u);
    Table::UnInit();
}

TEST_F(TableFolder, BootLoadLogsEveryBrokenTableAndRow) {
    Write("AllPlayerCfg", "h\n1\tp\t1\n");
    Write("ItemCfg", "h\n1\ta\t1\t1\n2\tshort\n");
    Write("KnowledgeCfg", "h\n1\td\ta\tb\tc\td\n");
    Write("MagicCfg", "h\n1\tm\n");
    Write("PainCfg", "h\n1\tp\n");
    Write("PropCfg", "h\n1\tp\t1\n");
    // QERURecruitCfg is missing.
    Capture log;
    EXPECT_FALSE(Cfg::LoadAllTables());
    EXPECT_EQ(log.Count(Level::Error, "table ItemCfg row 1 (id 2) does not read"), 1);
    EXPECT_EQ(log.Count(Level::Error, "table QERURecruitCfg did not load"), 1);
    EXPECT_EQ(log.Count(Level::Error, "table"), 2);
    EXPECT_EQ(Item::I(1)->LineStr(), std::nullopt);  // the good rows are read

    Write("QERURecruitCfg", "h\n1\t[]\t[]\ta\tb\tc\td\n");
    Write("ItemCfg", "h\n");
    ConfigTest::UnInitAllTables();
    log.Clear();
    EXPECT_FALSE(Cfg::LoadAllTables());
    EXPECT_EQ(log.Count(Level::Error, "table ItemCfg has no rows"), 1);

    Write("ItemCfg", "h\n1\ta\t1\t1\n");
    ConfigTest::UnInitAllTables();
    log.Clear();
    EXPECT_TRUE(Cfg::LoadAllTables());
    EXPECT_EQ(log.Count(Level::Error, ""), 0);
}

}  // namespace
