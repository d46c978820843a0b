#pragma once
// Drives "_FillAmount" of one renderer's material from a field, every frame; and the fill drawn
// over a whole item.
#include "platform/core/scene.hpp"
#include "platform/render/material.hpp"

#include <memory>

namespace Platform {
class SpriteRenderer;
}

namespace Velk::Engine {

class Item;

/// The cooldown fill of a whole item: `amount` of its picture's height, from the picture's
/// bottom edge (in the template's orientation, so it turns with the item), at full brightness.
/// Each occupied cell's own material takes the part of that share that crosses its row, so a
/// multi-cell item fills as one.
void ShowItemFill(const Item& item, float amount);

/// Nothing in the game calls SetFillAmount; the component shows whatever value the scene gives.
class FillEffect : public Platform::Component {
public:
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;  // scene
    /// The renderer's material, taken once before the first frame; shared, so it stays valid
    /// when the renderer goes first.
    std::shared_ptr<Platform::Material> material;
    float fillAmount = 1;

    void SetFillAmount(float amount);

    void Start() override;
    void Update() override;
};

}  // namespace Velk::Engine
