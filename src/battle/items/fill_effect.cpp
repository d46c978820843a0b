#include "battle/items/fill_effect.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace Velk::Engine {

PLATFORM_COMPONENT(FillEffect, "FillEffect", Field("spriteRenderer", &FillEffect::spriteRenderer),
                   Field("fillAmount", &FillEffect::fillAmount));

void FillEffect::SetFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f); }

void FillEffect::Start() {
    if (Platform::SpriteRenderer* renderer = spriteRenderer.Get()) material = renderer->sharedMaterial();
}

void FillEffect::Update() {
    if (material) material->SetFloat("_FillAmount", fillAmount);
}

}  // namespace Velk::Engine
