#include "battle/items/fill_item_ability.hpp"

#include "battle/items/item.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace Velk::Engine {

PLATFORM_COMPONENT(FillItemAbility, "FillItemAbility", Inherit<ItemAbility>(),
                   Field("fillAmount", &FillItemAbility::fillAmount),
                   Field("initialScale", &FillItemAbility::initialScale));

void FillItemAbility::OnValidate() {
    ItemAbility::OnValidate();
    const Item* item = Owner.Get();
    if (const Platform::SpriteRenderer* renderer = item ? item->ModelRenderer.Get() : nullptr)
        initialScale = renderer->transform().LocalScale();
}

void FillItemAbility::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
    if (!material_) {
        const Item* item = Owner.Get();
        const Platform::SpriteRenderer* renderer = item ? item->ModelRenderer.Get() : nullptr;
        if (!renderer) return;
        material_ = renderer->sharedMaterial();
    }
    material_->SetFillAmount(fillAmount);
}

void FillItemAbility::AnimateModel() {
    Item* item = Owner.Get();
    Platform::SpriteRenderer* renderer = item ? item->ModelRenderer.Get() : nullptr;
    if (!renderer) return;
    Platform::Ref<Platform::SpriteRenderer> model = renderer;
    const Platform::Vec3 rest = initialScale;
    Platform::Tweens::Scale(renderer->transform(), rest * 1.3f, 0.15f).OnComplete([model, rest] {
        if (Platform::SpriteRenderer* r = model.Get()) Platform::Tweens::Scale(r->transform(), rest, 0.15f);
    });
}

}  // namespace Velk::Engine
