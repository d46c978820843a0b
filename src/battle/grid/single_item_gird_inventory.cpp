/*
 * Colours one overlay cell by writing to three sprites, hiding the unwanted ones with a fully
 * transparent colour instead of disabling them. The one-argument SetColor maps a colour to a state
 * and hands over to the two-argument one, which records the state and paints all three.
 * PlayStarAnimation writes to the star directly and leaves the recorded state as it was.
 */
#include "battle/grid/single_item_gird_inventory.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/tween.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(SingleItemGirdInventory, "SingleItemGirdInventory", Field("Model", &SingleItemGirdInventory::Model),
                   Field("star", &SingleItemGirdInventory::star),
                   Field("Greystar", &SingleItemGirdInventory::Greystar));

namespace {
constexpr Platform::Color kWhite{1, 1, 1, 1};
constexpr Platform::Color kRed{1, 0, 0, 1};
constexpr Platform::Color kGreen{0, 1, 0, 1};
constexpr Platform::Color kBlack{0, 0, 0, 1};
constexpr Platform::Color kGray{0.5f, 0.5f, 0.5f, 1};
constexpr Platform::Color kClear{0, 0, 0, 0};

void Paint(const Platform::Ref<Platform::SpriteRenderer>& sprite, Platform::Color color) {
    if (Platform::SpriteRenderer* s = sprite.Get()) s->color = color;
}
}  // namespace

// All three colours start clear and the switch sets one, so a sprite shown by the previous state
// is hidden again. customColor counts only for Custom; the other states leave currentCustomColor
// at the last custom value.
void SingleItemGirdInventory::SetColor(ColorState state, Platform::Color customColor) {
    currentState = state;
    Platform::Color model = kClear, starColor = kClear, grey = kClear;
    switch (state) {
        case ColorState::Red:
            model = kRed;
            break;
        case ColorState::Green:
            model = kGreen;
            break;
        case ColorState::White:
            model = kWhite;
            break;
        case ColorState::Black:
            starColor = kWhite;
            break;
        case ColorState::Gray:
            grey = kWhite;
            break;
        case ColorState::Custom:
            model = customColor;
            currentCustomColor = customColor;
            break;
    }
    Paint(Model, model);
    Paint(star, starColor);
    Paint(Greystar, grey);
}

// Plain red passed here gives Custom, not Red, though the square looks the same.
void SingleItemGirdInventory::SetColor(Platform::Color color) {
    if (color == kBlack) SetColor(ColorState::Black, color);
    else if (color == kGray) SetColor(ColorState::Gray, color);
    else SetColor(ColorState::Custom, color);
}

void SingleItemGirdInventory::PlayStarAnimation() {
    Platform::SpriteRenderer* sprite = star.Get();
    if (!sprite) return;
    sprite->color = kWhite;
    // A finished run leaves the star at scale 2, so each run starts again from 1.
    sprite->transform().SetLocalScale({1, 1, 1});
    Platform::Tweens::Scale(sprite->transform(), {2, 2, 2}, 1.f).SetEase(Platform::Ease::OutQuad);
    // The star may be destroyed while the tween runs, so the callbacks look it up through a Ref.
    Platform::Ref<Platform::SpriteRenderer> target = sprite;
    Platform::Tweens::ColorTo(
        scene(), sprite->Life(), [target] { return target.Get() ? target->color : kClear; },
        [target](Platform::Color c) {
            if (auto* s = target.Get()) s->color = c;
        },
        {1, 1, 1, 0}, 1.f)
        .SetEase(Platform::Ease::OutQuad)
        .OnComplete([target] {
            if (auto* s = target.Get()) s->color = kClear;
        });
}

}  // namespace Velk::Engine
