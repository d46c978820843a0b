/*
 * Writes fill amounts to sprite materials, either spread over an item's cells by row or from one
 * component's field on every Update.
 */
#include "battle/items/fill_effect.hpp"

#include "battle/items/item.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace Velk::Engine {

PLATFORM_COMPONENT(FillEffect, "FillEffect", Field("spriteRenderer", &FillEffect::spriteRenderer),
                   Field("fillAmount", &FillEffect::fillAmount));

// The share is scaled to rows, and each cell gets what is left after the rows below it. With 3
// rows and 0.5, filled is 1.5, so rows 0, 1 and 2 get 1.5, 0.5 and -0.5.
void ShowItemFill(const Item& item, float amount) {
    int rows = 0;
    for (const auto& [cell, row] : item.ModelCells) rows = std::max(rows, row + 1);
    // std::clamp would let NaN through, so NaN counts as 0.
    const float filled = std::clamp(std::isnan(amount) ? 0.f : amount, 0.f, 1.f) * float(rows);
    for (const auto& [cell, row] : item.ModelCells)
        if (Platform::SpriteRenderer* sprite = cell.Get()) sprite->material().SetFillAmount(filled - float(row));
}

void FillEffect::SetFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void FillEffect::Start() {
    if (Platform::SpriteRenderer* renderer = spriteRenderer.Get()) material = renderer->sharedMaterial();
}

void FillEffect::Update() {
    if (material) material->SetFloat("_FillAmount", fillAmount);
}

}  // namespace Velk::Engine
