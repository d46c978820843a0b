#include "platform/core/rich_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::RichText {
namespace {

const Color kBase{0.5f, 0.5f, 0.5f, 1};
const Color kRed{1, 0, 0, 1};

TEST(RichText, ParsesTagsIntoRuns) {
    struct Case {
        const char* source;
        std::vector<RichText::Run> runs;
    };
    const std::vector<Case> cases{
        {"plain", {RichText::Run::Text("plain", kBase)}},
        {"<color=red>伤害:</color> 5", {RichText::Run::Text("伤害:", kRed), RichText::Run::Text(" 5", kBase)}},
        {"<color=#FFEB04>7</color>", {RichText::Run::Text("7", Color::FromRgba8(255, 235, 4))}},
        {"<color=#FF000080>a</color>", {RichText::Run::Text("a", Color::FromRgba8(255, 0, 0, 128))}},
        {"<color=red>a<color=#00FF00>b</color>c</color>",
         {RichText::Run::Text("a", kRed), RichText::Run::Text("b", {0, 1, 0, 1}), RichText::Run::Text("c", kRed)}},
        {"价值:<sprite=0>", {RichText::Run::Text("价值:", kBase), RichText::Run::Sprite(0, "", kBase)}},
        {"<sprite index=12>", {RichText::Run::Sprite(12, "", kBase)}},
        {"<sprite name=\"star\">", {RichText::Run::Sprite(-1, "star", kBase)}},
        {"a\nb<br>c",
         {RichText::Run::Text("a", kBase), RichText::Run::Break(), RichText::Run::Text("b", kBase),
          RichText::Run::Break(), RichText::Run::Text("c", kBase)}},
        // Not tags: they stay as text.
        {"1 < 2 > 0", {RichText::Run::Text("1 < 2 > 0", kBase)}},
        {"<b>x", {RichText::Run::Text("<b>x", kBase)}},
        {"<color=nocolour>x", {RichText::Run::Text("<color=nocolour>x", kBase)}},
        {"<sprite=-1>", {RichText::Run::Text("<sprite=-1>", kBase)}},
        {"open <", {RichText::Run::Text("open <", kBase)}},
        {"</color>stray close", {RichText::Run::Text("stray close", kBase)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(Parse(c.source, kBase), c.runs);
    }
}

std::vector<std::string> Lines(const std::string& text, float maxWidth) {
    const Layout layout = LayOut(Parse(text, kBase), 10, maxWidth, ApproximateWidth);
    std::vector<std::string> lines(layout.lineWidths.size());
    for (const Piece& p : layout.pieces)
        lines[size_t(p.line)] += p.run.kind == RunKind::Sprite ? std::string("[s]") : p.run.text;
    return lines;
}

// Typing a rich text shows visible characters only and never leaves a colour open.
TEST(RichText, RevealCountsVisibleUnitsAndClosesOpenColours) {
    const std::string source =
        "战斗:\n<color=#00FF00>赢：3</color>\n<color=red>a<color=blue>b</color>c</color><sprite=2>!";
    // 战 斗 : \n 赢 ： 3 \n a b c sprite !
    EXPECT_EQ(VisibleLength(source), 13u);
    struct Case {
        size_t count;
        const char* shown;
    };
    const Case cases[] = {
        {0, ""},
        {3, "战斗:"},
        {5, "战斗:\n<color=#00FF00>赢</color>"},
        {7, "战斗:\n<color=#00FF00>赢：3</color>"},
        {8, "战斗:\n<color=#00FF00>赢：3</color>\n"},
        {10, "战斗:\n<color=#00FF00>赢：3</color>\n<color=red>a<color=blue>b</color></color>"},
        {11, "战斗:\n<color=#00FF00>赢：3</color>\n<color=red>a<color=blue>b</color>c</color>"},
        {12, "战斗:\n<color=#00FF00>赢：3</color>\n<color=red>a<color=blue>b</color>c</color><sprite=2>"},
        {13, source.c_str()},
        {99, source.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string shown = Reveal(source, c.count);
        EXPECT_EQ(shown, c.shown);
        // What shows is the first `count` visible units of the whole text, in their colours.
        EXPECT_EQ(VisibleLength(shown), std::min<size_t>(c.count, 13));
        std::string visible;
        for (const RichText::Run& r : Parse(shown, kBase))
            if (r.kind == RunKind::Text) visible += r.text;
        EXPECT_EQ(visible.find('<'), std::string::npos) << "no tag shows as characters";
    }
    // Text that only looks like a tag is shown, brackets and all.
    EXPECT_EQ(Reveal("<b>x", 2), "<b");
}

TEST(RichText, APartialRevealNeverCompletesATag) {
    // "<sprite name=a" has no ">": it is text, and the closing tag must not finish it.
    const std::string source = "<color=red><sprite name=a";
    EXPECT_EQ(VisibleLength(source), 14u);
    for (size_t count = 1; count < 14; ++count) {
        SCOPED_TRACE(count);
        const std::string shown = Reveal(source, count);
        EXPECT_EQ(VisibleLength(shown), count);
        for (const RichText::Run& r : Parse(shown, kBase)) EXPECT_EQ(r.kind, RunKind::Text) << shown;
        EXPECT_EQ(shown.find("<color=red>"), 0u);
        EXPECT_NE(shown.find("</color>"), std::string::npos) << "no colour left open";
    }
    EXPECT_EQ(Reveal(source, 13), "<color=red></color><sprite name=");
    // Where the closing tag cannot finish anything, the colour stays on to the last character.
    EXPECT_EQ(Reveal("<color=red>ab<c", 3), "<color=red>ab<</color>");
}

TEST(RichText, WrapsChineseBetweenAnyCharactersAndWordsAtSpaces) {
    // A Chinese character is 10 wide at size 10, an ASCII one 5.
    EXPECT_EQ(Lines("点击关闭按钮", 40), (std::vector<std::string>{"点击关闭", "按钮"}));
    EXPECT_EQ(Lines("close the door", 50), (std::vector<std::string>{"close the ", "door"}));
    EXPECT_EQ(Lines("unbreakableword x", 30), (std::vector<std::string>{"unbreakableword", "x"}));
    EXPECT_EQ(Lines("价值:<sprite=0>15", 30), (std::vector<std::string>{"价值:", "[s]15"}));
    EXPECT_EQ(Lines("a\n\nb", 0), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(Lines("点击关闭按钮", 0), (std::vector<std::string>{"点击关闭按钮"})) << "no width: no wrapping";
    // Spaces that overflow break the line there, also when the word after them would still fit.
    EXPECT_EQ(Lines("abcdefghi  j", 50), (std::vector<std::string>{"abcdefghi", "j"}));
    EXPECT_EQ(Lines("abcdefghi  j  k", 50), (std::vector<std::string>{"abcdefghi", "j  k"}));
}

TEST(RichText, PunctuationBracketsAndWordsStayWithTheirNeighbours) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A Chinese character is 10 wide, an ASCII one 5; each case would otherwise break at the mark.
    const Case cases[] = {
        {"点击关闭按钮。", 60, {"点击关闭按", "钮。"}},
        {"甲乙丙，丁", 30, {"甲乙", "丙，丁"}},
        {"甲乙丙、丁", 30, {"甲乙", "丙、丁"}},
        {"好吗？！", 30, {"好", "吗？！"}},
        {"他说「好」", 30, {"他说", "「好」"}},
        {"造成伤害（最高）", 50, {"造成伤害", "（最高）"}},
        {"生命 (伤害)", 30, {"生命 ", "(伤害)"}},
        // "%" in its own colour, as number colouring leaves it.
        {"命中率<color=#FFEB04>5</color>%", 35, {"命中率", "5%"}},
        {"降低5％", 30, {"降低", "5％"}},
        // Mixed Chinese and Latin: a Latin word breaks from Chinese, not inside, nor before "。".
        {"使用HP回复", 30, {"使用HP", "回复"}},
        {"回复HP。", 30, {"回复", "HP。"}},
        {"<color=red>Sta</color>mina值", 25, {"Stamina", "值"}},
        {"价值<sprite=0>。", 30, {"价值", "[s]。"}},
        // Breaks that stay allowed.
        {"价值:<sprite=0>15", 30, {"价值:", "[s]15"}},
        {"close (the door)", 40, {"close ", "(the ", "door)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(RichText, MeasuresEachPieceOfTextOnce) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "a <color=red>中文</color>，word ";
    size_t measured = 0;
    const Measure counting = [&](std::string_view t, float size) {
        measured += t.size();
        return ApproximateWidth(t, size);
    };
    const std::vector<RichText::Run> runs = Parse(text, kBase);
    size_t shown = 0;
    for (const RichText::Run& r : runs) shown += r.text.size();
    for (float width : {0.f, 100.f}) {
        measured = 0;
        const Layout layout = LayOut(runs, 10, width, counting);
        EXPECT_EQ(measured, shown) << "width " << width << ": every byte measured once, not again as its line grows";
        float sum = 0;
        for (const Piece& p : layout.pieces)
            if (p.line == 0) sum += p.width;
        EXPECT_FLOAT_EQ(sum, layout.lineWidths[0]);
    }
}

TEST(RichText, RunsOfAngleBracketsReadAsText) {
    const std::string brackets(5000, '<');
    EXPECT_EQ(Parse(brackets + "<color=red>x", kBase),
              (std::vector<RichText::Run>{RichText::Run::Text(brackets, kBase), RichText::Run::Text("x", kRed)}));
    EXPECT_EQ(VisibleLength(brackets + "<color=red>x</color>"), 5001u);
    EXPECT_EQ(VisibleLength(brackets + "<sprite=1>>"), 5002u);
}

TEST(RichText, PlacesPiecesAlongTheLine) {
    const Layout layout = LayOut(Parse("ab<color=red>中</color>c", kBase), 10, 0, ApproximateWidth);
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[1].run.color, kRed);
    EXPECT_FLOAT_EQ(layout.pieces[1].x, 10);
    EXPECT_FLOAT_EQ(layout.pieces[2].x, 20);
    EXPECT_FLOAT_EQ(layout.lineWidths[0], 25);
}

TEST(RichText, BrokenUtf8ReadsAsReplacementCharacters) {
    const std::string text = "a\xE4\xB8";  // a cut-off three-byte sequence
    size_t i = 0;
    EXPECT_EQ(NextCodepoint(text, i), U'a');
    EXPECT_EQ(NextCodepoint(text, i), U'\uFFFD');
    EXPECT_EQ(NextCodepoint(text, i), U'\uFFFD');
    EXPECT_EQ(i, text.size());
    const std::string han = "中";
    i = 0;
    EXPECT_EQ(NextCodepoint(han, i), U'中');
}

TEST(RichText, OverlongAndSurrogateSequencesAreBrokenToo) {
    // An overlong space, an encoded surrogate, a code point past U+10FFFF: one U+FFFD a byte.
    for (const std::string text : {"\xC0\xA0", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        size_t i = 0, units = 0;
        while (i < text.size()) {
            EXPECT_EQ(NextCodepoint(text, i), U'\uFFFD');
            ++units;
        }
        EXPECT_EQ(units, text.size());
    }
    // Read as a space, the overlong pair was dropped with the space where the line wrapped.
    const Layout layout = LayOut(Parse("ab \xC0\xA0", kBase), 20, 25, ApproximateWidth);
    std::string shown;
    for (const Piece& p : layout.pieces) shown += p.run.text;
    EXPECT_EQ(shown, "ab\xC0\xA0");
}

}  // namespace
}  // namespace Platform::RichText
