// Rows: the id at load, the lazy parse on the first column read, setters, Kvs and Get.
#include "config/c_parse.hpp"
#include "config/tables.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cfg::G::CItem;
using Cfg::H::KvValue;
using Strings = std::vector<std::string>;

CItem Loaded(std::string line, int idx = 0) {
    CItem row;
    row.PreInitialize(idx, std::move(line));
    return row;
}

TEST(ItemRow, IdAndIdxAreKnownAtLoadWithoutParsing) {
    CItem row = Loaded("101\tAssets/a.prefab\t2\t5", 3);
    EXPECT_EQ(row.Id(), 101);
    EXPECT_EQ(row.Idx(), 3);
    EXPECT_EQ(row.LineStr(), "101\tAssets/a.prefab\t2\t5");
}

TEST(ItemRow, FirstColumnReadParsesEveryColumnOnce) {
    CItem row = Loaded("101\tAssets/a.prefab\t2\t5");
    EXPECT_EQ(row.Color(), 2);
    EXPECT_EQ(row.LineStr(), std::nullopt);
    EXPECT_EQ(row.MagicPath(), "Assets/a.prefab");  // set by the same parse
    EXPECT_EQ(row.Price(), 5);

    // Parsed rows are not parsed again: a set value stays.
    row.SetMagicPath("Assets/b.prefab");
    row.AfterInitialize();
    EXPECT_EQ(row.MagicPath(), "Assets/b.prefab");
    EXPECT_EQ(row.Color(), 2);
}

TEST(ItemRow, SettersBeforeTheParseAreOverwrittenExceptTheId) {
    CItem row = Loaded("101\tAssets/a.prefab\t2\t5");
    row.SetColor(99);
    row.SetPrice(99);
    row.SetId(7);
    EXPECT_EQ(row.LineStr(), "101\tAssets/a.prefab\t2\t5");  // setters do not parse
    EXPECT_EQ(row.Price(), 5);
    EXPECT_EQ(row.Color(), 2);
    EXPECT_EQ(row.Id(), 7);
}

struct ItemCase {
    const char* name;
    std::string line;
    std::string magicPath;
    int color;
    int price;
    friend void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }
};

class ItemCells : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemCells, ReadsEachColumnWithItsReader) {
    const ItemCase& c = GetParam();
    CItem row = Loaded(c.line);
    EXPECT_EQ(row.MagicPath(), c.magicPath);
    EXPECT_EQ(row.Color(), c.color);
    EXPECT_EQ(row.Price(), c.price);
}

INSTANTIATE_TEST_SUITE_P(Lines, ItemCells,
                         ::testing::Values(ItemCase{"Plain", "1\tAssets/a.prefab\t3\t4", "Assets/a.prefab", 3, 4},
                                           ItemCase{"EmptyQuality", "1\tAssets/a.prefab\t\t4", "Assets/a.prefab", 0, 4},
                                           ItemCase{"EmptyAddress", "1\t\t3\t4", "", 3, 4},
                                           ItemCase{"ExtraCellsIgnored", "1\ta\t3\t4\t5\tjunk", "a", 3, 4},
                                           ItemCase{"CarriageReturnInLastCell", "1\ta\t3\t4\r", "a", 3, 4},
                                           ItemCase{"TextTrimmedOfUnicodeSpace", "1\t\u3000a\xC2\xA0\t3\t4", "a", 3, 4},
                                           ItemCase{"UnreadableNumbersAreZero", "1\ta\tgold\t4x", "a", 0, 0},
                                           ItemCase{"FloatNumbersCutTowardZero", "1\ta\t3.9\t-2.5", "a", 3, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

class ShortItemLines : public ::testing::TestWithParam<std::string> {};

TEST_P(ShortItemLines, EveryColumnReadFailsAndTheLineIsKept) {
    CItem row = Loaded(GetParam());
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(row.MagicPath(), std::out_of_range);
        EXPECT_THROW(row.Price(), std::out_of_range);
        EXPECT_THROW(row.Kvs(), std::out_of_range);
        EXPECT_THROW(row.Get("id"), std::out_of_range);
        EXPECT_THROW(row.AfterInitialize(), std::out_of_range);
    }
    EXPECT_EQ(row.LineStr(), GetParam());
    EXPECT_EQ(row.Id(), Cfg::H::CParse::ReadIntegerAlt(GetParam(), 0, static_cast<int>(GetParam().size())));
}

INSTANTIATE_TEST_SUITE_P(Lines, ShortItemLines, ::testing::Values("", "101", "101\ta", "101\ta\t2", "\r"));

TEST(ItemRow, ShortLineAssignsTheEarlierColumnsBeforeFailing) {
    CItem row;  // never loaded: nothing kept, so the getters do not parse
    EXPECT_THROW(row.Initialize(0, "101\tAssets/a.prefab\t2"), std::out_of_range);
    EXPECT_EQ(row.MagicPath(), "Assets/a.prefab");
    EXPECT_EQ(row.Color(), 2);
    EXPECT_EQ(row.Price(), 0);
    EXPECT_EQ(row.Id(), 0);  // Initialize leaves the id alone
}

TEST(ItemRow, KvsIsBuiltFromParsedValuesAndThenKept) {
    CItem row = Loaded("101\tAssets/a.prefab\t2\t5");
    const auto& kvs = row.Kvs();
    std::vector<std::pair<std::string, KvValue>> pairs(kvs.begin(), kvs.end());
    EXPECT_THAT(pairs, ::testing::ElementsAre(std::pair<std::string, KvValue>{"id", 101},
                                              std::pair<std::string, KvValue>{"magic_path", "Assets/a.prefab"},
                                              std::pair<std::string, KvValue>{"color", 2},
                                              std::pair<std::string, KvValue>{"price", 5}));
    ASSERT_NE(row.Get("price"), nullptr);
    EXPECT_EQ(*row.Get("price"), KvValue(5));
    EXPECT_EQ(row.Get("Price"), nullptr);
    EXPECT_EQ(row.Get("nothing"), nullptr);

    row.SetPrice(9);
    row.SetMagicPath("changed");
    EXPECT_EQ(row.Price(), 9);
    EXPECT_EQ(*row.Get("price"), KvValue(5));
    EXPECT_EQ(*row.Get("magic_path"), KvValue("Assets/a.prefab"));
    EXPECT_EQ(&row.Kvs(), &kvs);
}

TEST(ItemRow, GetParsesFirst) {
    CItem row = Loaded("101\tAssets/a.prefab\t2\t5");
    ASSERT_NE(row.Get("color"), nullptr);
    EXPECT_EQ(*row.Get("color"), KvValue(2));
    EXPECT_EQ(row.LineStr(), std::nullopt);
    EXPECT_EQ(row.Color(), 2);
}

// Every row type, through the row interface: the keys in column order and each value read
// with its column's reader.
struct RowTypeCase {
    const char* name;
    std::function<std::unique_ptr<Cfg::H::CfgRow>()> make;
    std::string line;
    std::vector<std::pair<std::string, KvValue>> kvs;
    std::string shortLine;  // one cell too few
    friend void PrintTo(const RowTypeCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
std::function<std::unique_ptr<Cfg::H::CfgRow>()> Make() {
    return [] { return std::make_unique<T>(); };
}

class RowTypes : public ::testing::TestWithParam<RowTypeCase> {};

TEST_P(RowTypes, KvsHoldsTheColumnsInOrder) {
    const RowTypeCase& c = GetParam();
    auto row = c.make();
    row->PreInitialize(0, c.line);
    const auto& kvs = row->Kvs();
    std::vector<std::pair<std::string, KvValue>> pairs(kvs.begin(), kvs.end());
    EXPECT_EQ(pairs, c.kvs);
    EXPECT_FALSE(row->IsGenerateConfig());

    auto broken = c.make();
    broken->PreInitialize(0, c.shortLine);
    EXPECT_THROW(broken->AfterInitialize(), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(
    AllSeven, RowTypes,
    ::testing::Values(
        RowTypeCase{"AllPlayer",
                    Make<Cfg::G::CAllPlayer>(),
                    "1\tAssets/p.prefab\t3",
                    {{"id", 1}, {"magic_path", "Assets/p.prefab"}, {"color", 3}},
                    "1\tAssets/p.prefab"},
        RowTypeCase{"Item",
                    Make<Cfg::G::CItem>(),
                    "2\tAssets/i.prefab\t4\t6",
                    {{"id", 2}, {"magic_path", "Assets/i.prefab"}, {"color", 4}, {"price", 6}},
                    "2\ta\t4"},
        RowTypeCase{"Knowledge",
                    Make<Cfg::G::CKnowledge>(),
                    "3\t问\t甲\t乙\t丙\t丁",
                    {{"id", 3},
                     {"desc", "问"},
                     {"option_one", "甲"},
                     {"option_two", "乙"},
                     {"option_three", "丙"},
                     {"option_four", "丁"}},
                    "3\t问\t甲\t乙\t丙"},
        RowTypeCase{
            "Magic", Make<Cfg::G::CMagic>(), "4\tAssets/m.prefab", {{"id", 4}, {"magic_path", "Assets/m.prefab"}}, "4"},
        RowTypeCase{"Pain", Make<Cfg::G::CPain>(), "5\t好痛！\r", {{"id", 5}, {"desc", "好痛！"}}, "5"},
        RowTypeCase{"Prop",
                    Make<Cfg::G::CProp>(),
                    "6\tAssets/o.prefab\t1",
                    {{"id", 6}, {"magic_path", "Assets/o.prefab"}, {"color", 1}},
                    "6\ta"},
        RowTypeCase{"QERURecruit",
                    Make<Cfg::G::CQERURecruit>(),
                    "7\t[60,30.5,\"x\"]\t[]\ts\ta\tsa\tt",
                    {{"id", 7},
                     {"weight", Strings{"60", "30.5", "x"}},
                     {"debris_count", Strings{}},
                     {"sss", "s"},
                     {"aaa", "a"},
                     {"sadasd", "sa"},
                     {"tsss", "t"}},
                    "7\t[1]\t[2]\ts\ta\tsa"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecruitRow, ListColumnsReadAsStrings) {
    Cfg::G::CQERURecruit row;
    row.PreInitialize(0, "1\t[1,true]\tnot-a-list\ts\ta\tsa\tt\r");
    EXPECT_EQ(row.Weight(), (Strings{"1", "True"}));
    EXPECT_EQ(row.DebrisCount(), Strings{});
    EXPECT_EQ(row.Tsss(), "t");
    row.SetWeight({"5"});
    EXPECT_EQ(row.Weight(), Strings{"5"});
    EXPECT_EQ(*row.Get("weight"), KvValue(Strings{"5"}));
}

}  // namespace
