/*
 * Draws an item's cooldown fill and its firing pulse, both on the item that Owner names. The fill
 * goes through ShowItemFill to the cells, while the pulse scales the model as a whole around the
 * rest scale recorded by OnValidate.
 */
#include "battle/items/fill_item_ability.hpp"

#include "battle/items/fill_effect.hpp"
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

namespace {

// The whole picture: the item's "Model", else the model renderer's own object.
Platform::Transform* ModelTransform(const Item* item) {
    if (!item) return nullptr;
    // ModelRoot is set by the item's FindModelParts; before that the child is searched by name.
    if (Platform::Transform* root = item->ModelRoot.Get()) return root;
    if (Platform::GameObject* model = item->gameObject().Find("Model")) return &model->transform();
    Platform::SpriteRenderer* renderer = item->ModelRenderer.Get();
    return renderer ? &renderer->transform() : nullptr;
}

}  // namespace

void FillItemAbility::OnValidate() {
    ItemAbility::OnValidate();
    if (const Platform::Transform* model = ModelTransform(Owner.Get())) initialScale = model->LocalScale();
}

void FillItemAbility::SetFillAmount(float amount) {
    fillAmount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
    // Without an owner the value is kept but nothing is drawn.
    if (const Item* item = Owner.Get()) ShowItemFill(*item, fillAmount);
}

void FillItemAbility::AnimateModel() {
    Platform::Transform* transform = ModelTransform(Owner.Get());
    if (!transform) return;
    Platform::Ref<Platform::Transform> model = transform;
    const Platform::Vec3 rest = initialScale;
    // The way back starts only when the growth completes. From a rest scale of 2 the model goes to
    // 2.6 and back to 2, whatever scale it had when the pulse began.
    Platform::Tweens::Scale(*transform, rest * 1.3f, 0.15f).OnComplete([model, rest] {
        if (Platform::Transform* t = model.Get()) Platform::Tweens::Scale(*t, rest, 0.15f);
    });
}

}  // namespace Velk::Engine
