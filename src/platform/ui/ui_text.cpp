/*
 * Turns the text into runs, lays the runs out in screen pixels and hands the resulting pieces to a
 * draw list. Draw and GetPreferredSize both go through Runs and RichText::LayOut with the same
 * line height, so measuring and drawing follow the same rules. Lengths enter as world units times
 * scale times the camera's pixels per unit, and GetPreferredSize divides the last two out again.
 * Draw reaches its layout through LayOutFor, which keeps the latest one in laidOut_;
 * GetPreferredSize lays out afresh on each call and leaves that cache alone.
 */
#include "platform/ui/ui_text.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/rich_text.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Platform {

PLATFORM_COMPONENT(UIText, "Text", Field("text", &UIText::text), Field("color", &UIText::color),
                   Field("raycastTarget", &UIText::raycastTarget), Field("fontSize", &UIText::fontSize),
                   Field("alignment", &UIText::alignment), Field("richText", &UIText::richText),
                   Field("enableWordWrapping", &UIText::enableWordWrapping),
                   Field("spriteAsset", &UIText::spriteAsset));

namespace {
constexpr float kLineHeight = 1.25f;  // of the font size
}

// A non-negative index decides alone: past the end or on an empty slot the answer is nullptr,
// without a second try by name. With a negative index the first sprite whose full name or stem
// matches wins, so "icons/coin.png" is found by either that name or "coin".
const Sprite* UIText::FindSprite(int index, const std::string& name) const {
    if (index >= 0) return size_t(index) < spriteAsset.size() ? spriteAsset[size_t(index)].get() : nullptr;
    for (const SpritePtr& s : spriteAsset)
        if (s && (s->Name() == name || std::filesystem::path(s->Name()).stem() == name)) return s.get();
    return nullptr;
}

std::vector<RichText::Run> UIText::Runs() const {
    if (richText) return RichText::Parse(text, color);
    // Plain text: tags stay as they are written, only line breaks break.
    std::vector<RichText::Run> runs;
    std::string_view rest = text;
    // "a\nb" gives text, break, text; a trailing line break leaves an empty last run, and an empty
    // string gives one empty run, so the list has at least one entry.
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1)) {
        runs.push_back(RichText::Run::Text(std::string(rest.substr(0, nl)), color));
        runs.push_back(RichText::Run::Break());
    }
    runs.push_back(RichText::Run::Text(std::string(rest), color));
    return runs;
}

Vec2 UIText::GetPreferredSize(const Camera& camera, const RichText::Measure& measure) const {
    const Vec3 scale = transform().LossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const float ppu = camera.PixelsPerUnit();
    const float pixels = fontSize * sy * ppu;
    // The negated comparisons also catch NaN, and passing them means the divisors in the return
    // line are not zero.
    if (text.empty() || !(pixels > 0) || !(sx > 0)) return {0, 0};
    float maxWidth = 0;
    // A width of 0 stands for no wrapping, as in Draw.
    if (const RectTransform* rect = Rect(); rect && enableWordWrapping) maxWidth = rect->sizeDelta.x * sx * ppu;
    const RichText::Measure metric = measure ? measure : RichText::Measure(RichText::ApproximateWidth);
    const RichText::Layout layout = RichText::LayOut(Runs(), pixels, maxWidth, metric);
    const float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    const float height = float(layout.lineWidths.size()) * pixels * kLineHeight;
    // With font size 0.5, scale 2 and 100 pixels per unit, pixels is 100 and one line is 125 high;
    // 125 / (2 * 100) gives 0.625 units, which is 0.5 * 1.25.
    return {widest / (sx * ppu), height / (sy * ppu)};
}

// The returned reference points into laidOut_, so the next call that lays out again overwrites
// what it refers to.
const RichText::Layout& UIText::LayOutFor(const DrawList& list, float pixels, float maxWidth) const {
    LaidOut& c = laidOut_;
    // Anything that changes the layout has to be compared here and stored below, or Draw keeps
    // showing the old one. The list and its metric count because the widths come from its
    // MeasureText.
    if (c.valid && c.text == text && c.richText == richText && c.color == color && c.pixels == pixels &&
        c.maxWidth == maxWidth && c.list == &list && c.metric == list.Metric())
        return c.layout;
    c.layout = RichText::LayOut(Runs(), pixels, maxWidth,
                                [&](std::string_view t, float s) { return list.MeasureText(t, s).x; });
    c.valid = true;
    c.text = text;
    c.richText = richText;
    c.color = color;
    c.pixels = pixels;
    c.maxWidth = maxWidth;
    c.list = &list;
    c.metric = list.Metric();
    return c.layout;
}

void UIText::Draw(DrawList& list, const Camera& camera) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->enabled() || text.empty()) return;
    const float pixels = fontSize * std::fabs(transform().LossyScale().y) * camera.PixelsPerUnit();
    // Text smaller than one pixel is skipped, and so is a NaN size.
    if (!(pixels >= 1)) return;

    float left, right, top, bottom;
    if (const RectTransform* rect = Rect()) {
        const Quad q = rect->ScreenQuad(camera);
        // The smallest and largest of the four corners, since a turned or mirrored rectangle may
        // have them in another order.
        left = std::min({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
        right = std::max({q.corners[0].x, q.corners[1].x, q.corners[2].x, q.corners[3].x});
        top = std::min({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
        bottom = std::max({q.corners[0].y, q.corners[1].y, q.corners[2].y, q.corners[3].y});
    } else {
        const Vec2 at = camera.WorldToScreenPoint(transform().Position());
        // A box without size: left-aligned text starts at the point, right-aligned text ends there
        // and centred text straddles it.
        left = right = at.x;
        top = bottom = at.y;
    }
    const Color base = color;
    // Applied while drawing and not part of the layout's key, so a fading group does not cause a
    // new layout.
    const float fade = GroupAlpha();
    const float maxWidth = enableWordWrapping ? right - left : 0;
    const RichText::Layout& layout = LayOutFor(list, pixels, maxWidth);

    const float lineHeight = pixels * kLineHeight;
    // With top 100, bottom 300 and two lines of 50, the block starts at 200 - 50 = 150 and the
    // lines' middles lie at 175 and 225.
    const float blockTop = (top + bottom) * 0.5f - float(layout.lineWidths.size()) * lineHeight * 0.5f;
    const SortKey key = canvas->Key();
    for (const RichText::Piece& p : layout.pieces) {
        const float lineWidth = layout.lineWidths[size_t(p.line)];
        const float lineLeft = alignment == TextAlign::Left    ? left
                               : alignment == TextAlign::Right ? right - lineWidth
                                                               : (left + right - lineWidth) * 0.5f;
        const float y = blockTop + (float(p.line) + 0.5f) * lineHeight;
        if (p.run.kind == RichText::RunKind::Text) {
            Color c = p.run.color;
            c.a *= fade;
            // Drawn as left-aligned whatever the setting, because lineLeft already holds the
            // alignment.
            list.AddText(key, p.run.text, {lineLeft + p.x, y}, {.size = pixels, .color = c, .align = TextAlign::Left});
        } else if (const Sprite* s = FindSprite(p.run.spriteIndex, p.run.spriteName)) {
            // Inline sprites are squares of the font size, untinted; they take their alpha from
            // the label's colour and the group's fade. A tag that matches no sprite draws nothing.
            list.AddSprite(key, *s, Quad::FromRect(lineLeft + p.x, y - pixels * 0.5f, pixels, pixels),
                           {1, 1, 1, base.a * fade});
        }
    }
}

}  // namespace Platform
