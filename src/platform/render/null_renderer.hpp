#pragma once
// The headless backend: draws nothing and keeps a record of what it was asked to draw.
#include "platform/render/renderer.hpp"

#include <string>
#include <vector>

namespace Platform {

class NullRenderer : public Renderer {
public:
    enum class CallKind { Fill, Sprite, Text };
    struct Call {
        CallKind kind{};
        Quad quad{};           // fills, outlines and sprites
        Color color{};         // the fill, outline or tint colour; the text's colour
        std::string sprite{};  // the sprite's name
        std::string text{};
        Vec2 anchor{};      // texts
        TextStyle style{};  // texts
        float fill = 1;     // below 1: a partly filled fill or sprite
    };

    void BeginFrame(Color background) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) override;
    void DrawPartlyFilled(const Sprite* sprite, const Quad& quad, Color tint, float fill) override;
    void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    /// The headless stand-in metric (RichText::ApproximateWidth): half the size per ASCII character,
    /// the full size per other character.
    Vec2 MeasureText(std::string_view text, float size) override;
    void EndFrame() override;

    /// The calls of the frame begun last, in the order they were made.
    const std::vector<Call>& Calls() const { return calls_; }
    Color Background() const { return background_; }
    int FramesBegun() const { return framesBegun_; }
    int FramesEnded() const { return framesEnded_; }

private:
    std::vector<Call> calls_;
    Color background_{0, 0, 0, 1};
    int framesBegun_ = 0;
    int framesEnded_ = 0;
};

}  // namespace Platform
