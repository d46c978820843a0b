#pragma once
// Text in an interface rectangle: plain or rich, wrapped to the rectangle's width.
#include "platform/core/rich_text.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/graphic.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

/// Lines are centred vertically in the rectangle and aligned by `alignment` across it. Rich text
/// (RichText::Parse) colours runs and shows inline sprites from `spriteAsset`, by index or by the
/// sprite's name (the part of its address after the last "/", without the extension).
class UIText : public Graphic {
public:
    /// UTF-8.
    std::string text;
    /// Font size in world units, before the object's scale.
    float fontSize = 0.5f;
    TextAlign alignment = TextAlign::Center;
    bool richText = true;
    /// Wrap at the rectangle's width; off, or without a rectangle, each line runs on.
    bool enableWordWrapping = true;
    std::vector<SpritePtr> spriteAsset;

    void Draw(DrawList& list, const Camera& camera) const override;
    /// The size the text takes, in world units before the object's scale: its widest line and its
    /// lines' height, wrapped at the rectangle's width as Draw wraps it. `measure` is the text
    /// metric in logical pixels; none: the stand-in metric of headless runs.
    Vec2 GetPreferredSize(const Camera& camera, const RichText::Measure& measure = {}) const;
    /// The inline sprite a tag names, or nullptr.
    const Sprite* FindSprite(int index, const std::string& name) const;

private:
    std::vector<RichText::Run> Runs() const;

    // The last layout Draw made and what it was made from: laid out again only when one changes.
    struct LaidOut {
        bool valid = false;
        std::string text;
        bool richText = false;
        Color color{};
        float pixels = 0;
        float maxWidth = 0;
        const DrawList* list = nullptr;
        std::uint64_t metric = 0;
        RichText::Layout layout;
    };
    const RichText::Layout& LayOutFor(const DrawList& list, float pixels, float maxWidth) const;
    mutable LaidOut laidOut_;
};

}  // namespace Platform
