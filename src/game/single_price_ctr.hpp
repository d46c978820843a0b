#pragma once
// The price tag under a shop offer.
#include "platform/core/scene.hpp"
#include "platform/ui/ui_text.hpp"

namespace Velk::Engine {

/// Lives on the price-tag template; the shop takes its copies from a pool and hides them again.
class SinglePriceCtr : public Platform::Component {
public:
    /// A plain text element of the tag (scene).
    Platform::Ref<Platform::UIText> _Text;

    /// The text becomes the value in decimal digits.
    void setPrice(int value);
};

}  // namespace Velk::Engine
