#include "platform/core/rich_text.hpp"

#include "platform/core/utf16.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

namespace Platform::RichText {

namespace {

std::optional<Color> HexColor(std::string_view hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (char c : hex)
        if (digit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return static_cast<unsigned char>(digit(hex[i]) * 16 + digit(hex[i + 1])); };
    auto single = [&](size_t i) { return static_cast<unsigned char>(digit(hex[i]) * 17); };
    if (hex.size() == 6) return Color::FromRgba8(pair(0), pair(2), pair(4));
    if (hex.size() == 8) return Color::FromRgba8(pair(0), pair(2), pair(4), pair(6));
    if (hex.size() == 3) return Color::FromRgba8(single(0), single(1), single(2));
    return std::nullopt;
}

std::optional<Color> NamedColor(std::string_view name) {
    struct Entry {
        std::string_view name;
        Color color;
    };
    static const Entry kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"grey", Color::FromRgba8(128, 128, 128)},
        {"orange", Color::FromRgba8(255, 128, 0)},
        {"purple", Color::FromRgba8(160, 32, 240)},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    for (const Entry& e : kNames)
        if (e.name == name) return e.color;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<int> Index(std::string_view v) {
    v = Unquote(v);
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < 0) return std::nullopt;
    return n;
}

struct Parser {
    Color base;
    std::vector<Color> colors;
    std::vector<Run> runs;

    Color Current() const { return colors.empty() ? base : colors.back(); }
    void Text(std::string_view text) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().kind == RunKind::Text && runs.back().color == Current()) {
            runs.back().text += text;
            return;
        }
        runs.push_back(Run::Text(std::string(text), Current()));
    }
    // True when `tag` (between the angle brackets) was understood.
    bool Tag(std::string_view tag) {
        if (tag == "br") {
            runs.push_back(Run::Break());
            return true;
        }
        if (tag == "/color") {
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            std::string_view v = Unquote(tag.substr(6));
            std::optional<Color> c = v.starts_with('#') ? HexColor(v.substr(1)) : NamedColor(v);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (tag.starts_with("sprite=")) {
            if (auto i = Index(tag.substr(7))) return Sprite(*i, {});
            return false;
        }
        if (tag.starts_with("sprite index=")) {
            if (auto i = Index(tag.substr(13))) return Sprite(*i, {});
            return false;
        }
        if (tag.starts_with("sprite name=")) {
            std::string_view name = Unquote(tag.substr(12));
            return !name.empty() && Sprite(-1, name);
        }
        return false;
    }
    bool Sprite(int index, std::string_view name) {
        runs.push_back(Run::Sprite(index, std::string(name), Current()));
        return true;
    }
};

// Chinese, Japanese and Korean characters and their punctuation: a line may break around each.
bool BreaksAround(char32_t c) { return c >= 0x2E80; }

// Closing punctuation and "%": a line never begins with one, it stays with what comes before.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case U'。':
        case U'，':
        case U'、':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'〉':
        case U'】':
        case U'〕':
        case U'％':
        case U'…':
        case U'”':
        case U'’':
        case '%':
        case ')':
        case ']':
        case '}':
        case ',':
        case '.':
        case '!':
        case '?':
        case ':':
        case ';':
            return true;
        default:
            return false;
    }
}

// Opening brackets and quotes: a line never ends with one, it stays with what follows.
bool NoBreakAfter(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'《':
        case U'〈':
        case U'【':
        case U'〔':
        case U'“':
        case U'‘':
        case '(':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

// The first '>' after a '<', remembered across a run of '<' so that a text full of them is
// searched once, not once per '<'.
class CloseFinder {
public:
    explicit CloseFinder(std::string_view source) : source_(source) {}
    size_t After(size_t i) {
        // A remembered '>' past `i` is still the first one after it; none stays none.
        if (!known_ || (at_ != std::string_view::npos && at_ <= i)) {
            at_ = source_.find('>', i + 1);
            known_ = true;
        }
        return at_;
    }

private:
    std::string_view source_;
    size_t at_ = std::string_view::npos;
    bool known_ = false;
};

}  // namespace

// The strict decoder of the UTF-16 conversions: an overlong form, a surrogate or a code point past
// U+10FFFF is broken too, so no byte pair ever reads as a space or a tag character.
char32_t NextCodepoint(std::string_view text, size_t& i) { return Text::DecodeUtf8(text, i); }

std::vector<Run> Parse(std::string_view source, Color baseColor) {
    Parser p{.base = baseColor, .colors = {}, .runs = {}};
    CloseFinder closes(source);
    size_t start = 0;
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '\n') {
            p.Text(source.substr(start, i - start));
            p.runs.push_back(Run::Break());
            start = ++i;
            continue;
        }
        if (source[i] == '<') {
            const size_t close = closes.After(i);
            if (close != std::string_view::npos) {
                p.Text(source.substr(start, i - start));
                start = i;
                if (p.Tag(source.substr(i + 1, close - i - 1))) {
                    start = i = close + 1;
                    continue;
                }
                // Not a tag: it stays text, brackets and all.
            }
        }
        ++i;
    }
    p.Text(source.substr(start));
    return p.runs;
}

namespace {

/// Walks `source`: `unit(from, to)` for each visible unit, `tag(from, to)` for each colour tag; a
/// false answer from `unit` stops the walk. Answers how many colours are open where it stopped.
template <typename Unit, typename Tag>
size_t Walk(std::string_view source, Unit unit, Tag tag) {
    Parser p{.base = {}, .colors = {}, .runs = {}};
    CloseFinder closes(source);
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const size_t close = closes.After(i);
            if (close != std::string_view::npos) {
                const size_t runs = p.runs.size();
                const size_t open = p.colors.size();
                if (p.Tag(source.substr(i + 1, close - i - 1))) {
                    // Sprites and <br> add a run and show; colour tags do not.
                    if (p.runs.size() != runs) {
                        if (!unit(i, close + 1)) return open;
                    } else {
                        tag(i, close + 1);
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        const size_t from = i;
        NextCodepoint(source, i);
        if (!unit(from, i)) return p.colors.size();
    }
    return p.colors.size();
}

}  // namespace

size_t VisibleLength(std::string_view source) {
    size_t n = 0;
    Walk(
        source,
        [&](size_t, size_t) {
            ++n;
            return true;
        },
        [](size_t, size_t) {});
    return n;
}

std::string Reveal(std::string_view source, size_t count) {
    std::string out;
    size_t shown = 0;
    bool cut = false;
    // Tags after the last shown unit are left out: they would only open what nothing shows.
    std::string pendingTags;
    Walk(
        source,
        [&](size_t from, size_t to) {
            if (shown == count) {
                cut = true;
                return false;
            }
            out += pendingTags;
            pendingTags.clear();
            out.append(source.substr(from, to - from));
            ++shown;
            return true;
        },
        [&](size_t from, size_t to) { pendingTags.append(source.substr(from, to - from)); });
    if (!cut) return std::string(source);
    const size_t open = Walk(
        out, [](size_t, size_t) { return true; }, [](size_t, size_t) {});
    std::string closing;
    for (size_t k = 0; k < open; ++k) closing += "</color>";
    if (VisibleLength(out + closing) == shown) return out + closing;
    // An unfinished tag at the end took the '>' of a closing tag ("<sprite name=" takes any name):
    // the colours close before it, after the last '>', and it shows as the plain text it is.
    const size_t lastClose = out.rfind('>');
    const size_t unfinished = out.find('<', lastClose == std::string::npos ? 0 : lastClose + 1);
    out.insert(unfinished == std::string::npos ? out.size() : unfinished, closing);
    return out;
}

float ApproximateWidth(std::string_view text, float size) {
    float w = 0;
    for (size_t i = 0; i < text.size();) w += NextCodepoint(text, i) < 0x80 ? size * 0.5f : size;
    return w;
}

Layout LayOut(const std::vector<Run>& runs, float size, float maxWidth, const Measure& measure) {
    // Atoms: a word, a run of spaces, one Chinese character, a sprite or a break; each measured
    // once. A glued atom allows no break before it: the rest of a word in the next colour,
    // closing punctuation, or whatever follows an opening bracket. Atoms glued together wrap as
    // one group; only the current group is held, so the layout streams through the text.
    struct Atom {
        const Run* run = nullptr;
        std::string_view text;  // in the run's text
        float width = 0;
        bool space = false;
        bool lineBreak = false;
        bool glued = false;
        bool word = false;   // letters, digits and other text that breaks only at spaces
        char32_t first = 0;  // first and last code point; 0 for a sprite
        char32_t last = 0;
    };

    Layout out;
    out.lineWidths.push_back(0);
    int line = 0;
    float x = 0;
    // Spaces dropped at a wrap leave the line broken there: what follows starts the next line,
    // even when it would still fit where the spaces began.
    bool breakPending = false;
    auto newLine = [&] {
        breakPending = false;
        out.lineWidths[size_t(line)] = x;
        ++line;
        x = 0;
        out.lineWidths.push_back(0);
    };
    auto place = [&](const Atom& a) {
        const bool sprite = a.run->kind == RunKind::Sprite;
        Piece* last = out.pieces.empty() ? nullptr : &out.pieces.back();
        if (!sprite && last && last->line == line && last->run.kind == RunKind::Text &&
            last->run.color == a.run->color) {
            last->run.text += a.text;
            last->width += a.width;
        } else {
            Run r = sprite ? *a.run : Run::Text(std::string(a.text), a.run->color);
            out.pieces.push_back({.run = std::move(r), .line = line, .x = x, .width = a.width});
        }
        x += a.width;
    };

    std::vector<Atom> group;
    float groupWidth = 0;
    auto flush = [&] {
        if (group.empty()) return;
        const bool wraps = breakPending || (maxWidth > 0 && x > 0 && x + groupWidth > maxWidth);
        // A space at a wrap is dropped (spaces are never glued, so it is alone).
        if (wraps && group.front().space) {
            breakPending = true;
        } else {
            if (wraps) newLine();
            for (const Atom& a : group) place(a);
        }
        group.clear();
        groupWidth = 0;
    };
    Atom before;
    auto add = [&](Atom a) {
        if (!a.space && !a.lineBreak && before.run && !before.space && !before.lineBreak)
            a.glued = (before.word && a.word) || NoBreakBefore(a.first) || NoBreakAfter(before.last);
        before = a;
        if (!a.glued) flush();
        if (a.lineBreak) {
            newLine();
            return;
        }
        group.push_back(a);
        groupWidth += a.width;
    };

    for (const Run& r : runs) {
        if (r.kind != RunKind::Text) {
            const bool lineBreak = r.kind == RunKind::LineBreak;
            add({.run = &r, .text = {}, .width = lineBreak ? 0 : size, .lineBreak = lineBreak});
            continue;
        }
        std::string_view t = r.text;
        size_t i = 0;
        while (i < t.size()) {
            const size_t from = i;
            const char32_t c = NextCodepoint(t, i);
            char32_t last = c;
            bool word = false;
            if (c == U' ') {
                while (i < t.size() && t[i] == ' ') ++i;
            } else if (!BreaksAround(c)) {
                word = true;
                while (i < t.size()) {
                    size_t next = i;
                    const char32_t d = NextCodepoint(t, next);
                    if (d == U' ' || BreaksAround(d)) break;
                    last = d;
                    i = next;
                }
            }
            const std::string_view text = t.substr(from, i - from);
            add({.run = &r,
                 .text = text,
                 .width = measure(text, size),
                 .space = c == U' ',
                 .word = word,
                 .first = c,
                 .last = last});
        }
    }
    flush();
    out.lineWidths[size_t(line)] = x;
    return out;
}

}  // namespace Platform::RichText
