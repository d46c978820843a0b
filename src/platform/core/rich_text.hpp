#pragma once
// Rich text: colour tags, inline sprites and line breaks, and its layout into lines.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=red> (black, blue, green, grey,
// orange, purple, red, white, yellow) closed by </color>; <sprite=N>, <sprite index=N>,
// <sprite name="star">; <br> and "\n" break the line. Anything else that looks like a tag is text.
#include "platform/core/math.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::RichText {

enum class RunKind { Text, Sprite, LineBreak };

struct Run {
    RunKind kind = RunKind::Text;
    std::string text;
    Color color{};
    /// Sprites: by index (>= 0) or, when the index is -1, by name.
    int spriteIndex = -1;
    std::string spriteName;
    friend bool operator==(const Run&, const Run&) = default;

    static Run Text(std::string text, Color color) {
        Run r;
        r.text = std::move(text);
        r.color = color;
        return r;
    }
    static Run Break() {
        Run r;
        r.kind = RunKind::LineBreak;
        return r;
    }
    static Run Sprite(int index, std::string name, Color color) {
        Run r;
        r.kind = RunKind::Sprite;
        r.color = color;
        r.spriteIndex = index;
        r.spriteName = std::move(name);
        return r;
    }
};

/// The runs of `source`; text outside colour tags takes `baseColor`. Adjacent text of one colour
/// is one run.
std::vector<Run> Parse(std::string_view source, Color baseColor);

/// A run placed on a line: `x` from the line's left edge, in the measure's units.
struct Piece {
    Run run;
    int line = 0;
    float x = 0;
    float width = 0;
};

/// Width of a piece of text at a font size.
using Measure = std::function<float(std::string_view text, float size)>;

struct Layout {
    std::vector<Piece> pieces;
    /// Width of each line; there is always at least one line.
    std::vector<float> lineWidths;
};

/// Lays runs out in lines no wider than `maxWidth` (0 or less: no wrapping). Lines break at
/// spaces and between any two Chinese characters, so Chinese text needs no spaces; a word wider
/// than the line stands alone on its line. Closing punctuation and "%" stay with what comes
/// before them, opening brackets with what follows, and a word runs on across colours. A sprite is
/// `size` wide. Each piece of text is measured once.
Layout LayOut(const std::vector<Run>& runs, float size, float maxWidth, const Measure& measure);

/// Visible units of `source`: every code point outside the tags Parse understands, every sprite
/// and every <br>. Colour tags take no room.
size_t VisibleLength(std::string_view source);

/// The part of `source` that shows its first `count` visible units, with the tags before them,
/// and a </color> for every colour still open there, so a partial text never leaves a tag open
/// or shows a tag's characters; an unfinished tag at the end is never completed by those closing
/// tags. The whole source from VisibleLength(source) units on.
std::string Reveal(std::string_view source, size_t count);

/// The stand-in metric of headless runs: half the size per ASCII character, the full size per
/// other character.
float ApproximateWidth(std::string_view text, float size);

/// Decodes the code point starting at `i` and moves `i` past it; a broken sequence (an overlong
/// form, a surrogate and a code point past U+10FFFF too) reads as one byte, U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace Platform::RichText
