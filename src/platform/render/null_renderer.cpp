/*
 * Records draw calls in memory instead of drawing them. BeginFrame empties the record and the draw
 * methods append to it, so a finished frame stays readable until the next one begins.
 */
#include "platform/render/null_renderer.hpp"

#include "platform/core/rich_text.hpp"

namespace Platform {

void NullRenderer::BeginFrame(Color background) {
    calls_.clear();
    background_ = background;
    ++framesBegun_;
}

void NullRenderer::FillQuad(const Quad& quad, Color color) {
    calls_.push_back({.kind = CallKind::Fill, .quad = quad, .color = color});
}

void NullRenderer::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) {
    // The sprite's name is copied, so the record does not depend on the sprite's lifetime.
    calls_.push_back({.kind = CallKind::Sprite, .quad = quad, .color = tint, .sprite = sprite.Name()});
}

void NullRenderer::DrawPartlyFilled(const Sprite* sprite, const Quad& quad, Color tint, float fill) {
    // Without a sprite the call is recorded as a Fill, the same kind FillQuad leaves, told apart
    // by its share.
    if (sprite)
        calls_.push_back(
            {.kind = CallKind::Sprite, .quad = quad, .color = tint, .sprite = sprite->Name(), .fill = fill});
    else calls_.push_back({.kind = CallKind::Fill, .quad = quad, .color = tint, .fill = fill});
}

void NullRenderer::DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    calls_.push_back(
        {.kind = CallKind::Text, .color = style.color, .text = std::string(text), .anchor = anchor, .style = style});
}

Vec2 NullRenderer::MeasureText(std::string_view text, float size) {
    return {RichText::ApproximateWidth(text, size), size};
}

void NullRenderer::EndFrame() { ++framesEnded_; }

}  // namespace Platform
