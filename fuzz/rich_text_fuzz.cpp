// libFuzzer target: any bytes as the rich text of the tooltip and the clerk: parsed into runs,
// typed out unit by unit (VisibleLength, Reveal), laid out in lines, and cleaned as a player's
// name. Properties: a partial text shows exactly its count of units, and what it shows (bytes,
// colours, sprites, breaks) is the start of what the whole text shows (an unfinished tag at its
// end shows in the base colour); the whole count gives the
// whole text back; the layout keeps every character but the spaces it drops at a wrap, each piece
// as wide as its text and inside its line; a cleaned name has no tag, bracket or control
// character, at most its length, and cleans to itself.
#include "platform/core/log.hpp"
#include "platform/core/rich_text.hpp"
#include "platform/core/text.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace RT = Platform::RichText;
using Platform::Color;

/// What a text shows, one entry per byte of text, sprite or break, with its colour.
struct Shown {
    RT::RunKind kind;
    char byte;
    Color color;
    int spriteIndex;
    std::string_view spriteName;  // in the runs it came from
    friend bool operator==(const Shown&, const Shown&) = default;
};

std::vector<Shown> Flatten(const std::vector<RT::Run>& runs) {
    std::vector<Shown> out;
    for (const RT::Run& r : runs) {
        if (r.kind == RT::RunKind::Text)
            for (char c : r.text) out.push_back({r.kind, c, r.color, -1, {}});
        else out.push_back({r.kind, 0, r.color, r.spriteIndex, r.spriteName});
    }
    return out;
}

constexpr Color kBase{0.2f, 0.4f, 0.6f, 1.f};

void Typing(std::string_view source) {
    const std::size_t total = RT::VisibleLength(source);
    if (total > source.size()) std::abort();
    const std::vector<RT::Run> wholeRuns = RT::Parse(source, kBase);
    const std::vector<Shown> whole = Flatten(wholeRuns);
    if (RT::Reveal(source, total) != source || RT::Reveal(source, total + 1) != source) std::abort();
    std::vector<std::size_t> counts;
    if (total <= 16) {
        for (std::size_t n = 0; n < total; ++n) counts.push_back(n);
    } else {
        counts = {0, 1, 2, 3, total / 4, total / 3, total / 2, total * 2 / 3, total * 3 / 4, total - 2, total - 1};
    }
    for (const std::size_t n : counts) {
        const std::string part = RT::Reveal(source, n);
        if (RT::VisibleLength(part) != n) std::abort();
        const std::vector<RT::Run> runs = RT::Parse(part, kBase);
        const std::vector<Shown> shown = Flatten(runs);
        if (shown.size() > whole.size()) std::abort();
        // An unfinished tag shown as text at the end ("<sprite name=" takes any name) would take
        // the '>' of a closing tag, so the colours close before it: from there on only the
        // colour may differ.
        const std::size_t lastClose = part.rfind('>');
        const std::size_t unfinished = part.find('<', lastClose == std::string::npos ? 0 : lastClose + 1);
        const std::size_t coloured = unfinished == std::string::npos
                                         ? shown.size()
                                         : Flatten(RT::Parse(part.substr(0, unfinished), kBase)).size();
        for (std::size_t k = 0; k < shown.size(); ++k) {
            Shown a = shown[k], b = whole[k];
            if (k >= coloured) a.color = b.color;
            if (!(a == b)) std::abort();
        }
    }
}

void Layout(std::string_view source) {
    const std::vector<RT::Run> runs = RT::Parse(source, kBase);
    std::string letters;
    std::size_t sprites = 0;
    for (const RT::Run& r : runs) {
        if (r.kind == RT::RunKind::Sprite) ++sprites;
        for (char c : r.text)
            if (c != ' ') letters += c;
    }
    // Size 20: half-size and full-size characters measure in whole numbers, so sums are exact.
    constexpr float kSize = 20;
    for (const float maxWidth : {0.f, 7.f, 150.f}) {
        const RT::Layout layout = RT::LayOut(runs, kSize, maxWidth, RT::ApproximateWidth);
        if (layout.lineWidths.empty()) std::abort();
        std::string laid;
        std::size_t laidSprites = 0;
        int line = 0;
        float x = 0;
        for (const RT::Piece& p : layout.pieces) {
            if (p.line < line || p.line >= static_cast<int>(layout.lineWidths.size())) std::abort();
            if (p.line > line) line = p.line, x = 0;
            if (p.x < x || p.width < 0 || p.x + p.width > layout.lineWidths[std::size_t(p.line)]) std::abort();
            x = p.x + p.width;
            if (p.run.kind == RT::RunKind::Sprite) {
                ++laidSprites;
                if (p.width != kSize) std::abort();
                continue;
            }
            if (p.run.kind != RT::RunKind::Text || p.width != RT::ApproximateWidth(p.run.text, kSize)) std::abort();
            for (char c : p.run.text)
                if (c != ' ') laid += c;
        }
        if (laid != letters || laidSprites != sprites) std::abort();
    }
}

void Name(std::string_view source) {
    constexpr std::size_t kMax = 32;
    const std::string name = Platform::Text::PlainText(source, kMax);
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < name.size(); ++codePoints) {
        const char32_t c = RT::NextCodepoint(name, i);
        if (c == U'<' || c == U'>' || c < 0x20 || (c >= 0x7F && c <= 0x9F)) std::abort();
    }
    if (codePoints > kMax || Platform::Text::PlainText(name, kMax) != name) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Log::Capture quiet;
    Typing(input);
    Layout(input);
    Name(input);
    return 0;
}
