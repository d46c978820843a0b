/*
 * Collects a frame's pictures as items and replays them on a renderer in sorted order. The Add
 * methods only record; Submit sorts indexes into the items and issues one draw call per item.
 * Submit leaves the items in place, so the owner calls Clear before filling the list for the next
 * frame.
 */
#include "platform/render/draw_list.hpp"

#include "platform/core/log.hpp"
#include "platform/core/rich_text.hpp"
#include "platform/render/layers.hpp"

#include <algorithm>
#include <numeric>

namespace Platform {

void DrawList::AddFill(SortKey key, const Quad& quad, Color color, float fill) {
    items_.push_back({.key = key, .kind = ItemKind::Fill, .quad = quad, .color = color, .fill = fill});
}

void DrawList::AddSprite(SortKey key, const Sprite& sprite, const Quad& quad, Color tint, float fill) {
    // Only the sprite's address is kept, to be read again in Submit.
    items_.push_back(
        {.key = key, .kind = ItemKind::Sprite, .quad = quad, .color = tint, .sprite = &sprite, .fill = fill});
}

void DrawList::AddText(SortKey key, std::string text, Vec2 anchor, const TextStyle& style) {
    items_.push_back(
        {.key = key, .kind = ItemKind::Text, .quad = {}, .text = std::move(text), .anchor = anchor, .style = style});
}

void DrawList::Clear() { items_.clear(); }

void DrawList::Submit(Renderer& renderer) {
    // Indexes are sorted instead of items, which spares moving their strings, and the vector is
    // reused from frame to frame.
    sorted_.resize(items_.size());
    std::iota(sorted_.begin(), sorted_.end(), 0u);
    // The index breaks ties, so equal keys keep hierarchy order.
    std::sort(sorted_.begin(), sorted_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const SortKey& ka = items_[a].key;
        const SortKey& kb = items_[b].key;
        if (ka.layer != kb.layer) return ka.layer < kb.layer;
        if (ka.order != kb.order) return ka.order < kb.order;
        // std::sort is not stable, so without this line pictures with equal keys could swap
        // places.
        return a < b;
    });
    for (std::uint32_t i : sorted_) {
        const Item& it = items_[i];
        switch (it.kind) {
            case ItemKind::Fill:
                // A full picture takes the plain call; only a share below 1 needs the two-part
                // drawing.
                if (it.fill < 1) renderer.DrawPartlyFilled(nullptr, it.quad, it.color, it.fill);
                else renderer.FillQuad(it.quad, it.color);
                break;
            case ItemKind::Sprite:
                if (it.fill < 1) renderer.DrawPartlyFilled(it.sprite, it.quad, it.color, it.fill);
                else renderer.DrawSprite(*it.sprite, it.quad, it.color);
                break;
            case ItemKind::Text:
                renderer.DrawText(it.text, it.anchor, it.style);
                break;
        }
    }
}

int Drawable::LayerRank(const std::string& sortingLayerName) const {
    if (auto rank = SortingLayers::Find(sortingLayerName)) return *rank;
    // Remembering the last unknown name keeps a drawable that asks every frame from logging every
    // frame.
    if (warnedLayer_ != sortingLayerName) {
        Log::Warning("{}: unknown sorting layer \"{}\", drawn on Default", gameObject().name, sortingLayerName);
        warnedLayer_ = sortingLayerName;
    }
    return SortingLayers::Rank("Default");
}

Vec2 DrawList::MeasureText(std::string_view text, float size) const {
    // The backend's measure wins once set, so layout and drawing agree on widths.
    if (measure_) return measure_(text, size);
    return {RichText::ApproximateWidth(text, size), size};
}

}  // namespace Platform
