#pragma once
// The renderer interface: what the render system asks a backend to draw, in logical pixels.
//
// Logical pixels: a 1280x720 view, origin at its top-left corner, y pointing down. A backend
// scales the view to its window with the same aspect and letterboxes other aspects.
#include "platform/core/logical_view.hpp"
#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

#include <string_view>

namespace Platform {

/// Four corners in logical pixels: top-left, top-right, bottom-right, bottom-left of the picture.
struct Quad {
    Vec2 corners[4];
    static Quad FromRect(float x, float y, float w, float h) {
        return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
    }
    friend bool operator==(const Quad&, const Quad&) = default;
};

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    /// Font size in logical pixels (about the height of a Chinese character).
    float size = 24;
    Color color{};
    /// Which point of the line's box sits on the anchor: its left, centre or right, vertically centred.
    TextAlign align = TextAlign::Center;
};

/// Draw calls of one frame go between BeginFrame and EndFrame. A backend never throws from them;
/// what it cannot draw it logs and skips.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Starts a frame: the view is cleared to `background` (letterbox bars stay black).
    virtual void BeginFrame(Color background) = 0;
    virtual void FillQuad(const Quad& quad, Color color) = 0;
    /// The sprite stretched over the quad, times `tint`.
    virtual void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) = 0;
    /// A sprite, or without one a fill of `tint`, whose share `fill` (0..1) from the bottom edge
    /// is drawn as it is and the rest dimmed.
    virtual void DrawPartlyFilled(const Sprite* sprite, const Quad& quad, Color tint, float fill) = 0;
    /// One line of UTF-8 text placed at `anchor` by `style.align`.
    virtual void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) = 0;
    /// Width and height of one line of text at `size`, in logical pixels.
    virtual Vec2 MeasureText(std::string_view text, float size) = 0;
    /// Ends the frame and shows it.
    virtual void EndFrame() = 0;
};

}  // namespace Platform
