#pragma once
// The frame's draw list: every drawable adds its pictures in hierarchy order; the list sorts them
// by sorting layer rank, then order in layer, then the order they were added, and draws them.
#include "platform/render/renderer.hpp"
#include "platform/core/scene.hpp"

#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

namespace Platform {

class Camera;

/// Where a picture sorts: the rank of its sorting layer (SortingLayers::Rank) and its order there.
struct SortKey {
    int layer = 0;
    int order = 0;
};

class DrawList {
public:
    /// `fill` below 1 draws that share from the bottom edge as it is and the rest dimmed.
    void AddFill(SortKey key, const Quad& quad, Color color, float fill = 1);
    /// The sprite must outlive the frame's Submit (drawables keep theirs).
    void AddSprite(SortKey key, const Sprite& sprite, const Quad& quad, Color tint, float fill = 1);
    void AddText(SortKey key, std::string text, Vec2 anchor, const TextStyle& style);

    /// How wide a line of text is, in logical pixels: the backend's metric once SetTextMeasure
    /// gave it, else the stand-in metric of headless runs.
    Vec2 MeasureText(std::string_view text, float size) const;
    void SetTextMeasure(std::function<Vec2(std::string_view, float)> measure) {
        measure_ = std::move(measure);
        ++metric_;
    }
    /// Changes whenever SetTextMeasure does, so a text laid out with the old metric knows it.
    std::uint64_t Metric() const { return metric_; }

    void Clear();
    size_t Size() const { return items_.size(); }
    /// Sorts and draws every item through `renderer` (without beginning or ending its frame).
    void Submit(Renderer& renderer);

private:
    enum class ItemKind : std::uint8_t { Fill, Sprite, Text };
    struct Item {
        SortKey key{};
        ItemKind kind{};
        Quad quad{};
        Color color{};
        const Sprite* sprite = nullptr;
        std::string text{};
        Vec2 anchor{};
        TextStyle style{};
        float fill = 1;
    };
    std::vector<Item> items_;
    std::vector<std::uint32_t> sorted_;
    std::function<Vec2(std::string_view, float)> measure_;
    std::uint64_t metric_ = 0;
};

/// A component that puts pictures into the frame's draw list. Only enabled drawables on active
/// objects are asked, depth-first in scene order.
class Drawable : public Component {
public:
    virtual void Draw(DrawList& list, const Camera& camera) const = 0;

protected:
    /// SortingLayers::Rank, with a warning the first time this drawable meets an unknown name.
    int LayerRank(const std::string& sortingLayerName) const;

private:
    mutable std::string warnedLayer_;
};

}  // namespace Platform
