#pragma once
// One cell of the tool overlay over the player's grid: a colour, or a star on a star spot.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace Platform {
class SpriteRenderer;
}

namespace Velk::Engine {

class SingleItemGirdInventory : public Platform::Component {
public:
    enum class ColorState { Red = 0, Green = 1, White = 2, Black = 3, Gray = 4, Custom = 5 };

    Platform::Ref<Platform::SpriteRenderer> Model;
    /// A star spot with a partner.
    Platform::Ref<Platform::SpriteRenderer> star;
    /// A star spot without one.
    Platform::Ref<Platform::SpriteRenderer> Greystar;
    ColorState currentState = ColorState::White;
    Platform::Color currentCustomColor{};

    void SetColor(ColorState state, Platform::Color customColor);
    /// Black shows the star, gray the grey star; any other colour is Custom.
    void SetColor(Platform::Color color);
    void Red() { SetColor(ColorState::Red, {}); }
    void Green() { SetColor(ColorState::Green, {}); }
    void White() { SetColor(ColorState::White, {}); }
    ColorState GetCurrentState() const { return currentState; }
    Platform::Color GetCurrentCustomColor() const { return currentCustomColor; }
    /// The star grows to twice its size and fades out over 1 s, then is clear.
    void PlayStarAnimation();
};

}  // namespace Velk::Engine
