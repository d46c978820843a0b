#pragma once
// One buff icon of a fighter's widget: the kind's sprite and its layer count.
#include "platform/render/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/ui_text.hpp"

#include <vector>

namespace Velk::Engine {

class SingleBuffer : public Platform::Component {
public:
    /// The icons by buff id 0 to 19.
    std::vector<Platform::SpritePtr> ArrayBuffer;  // scene
    Platform::Ref<Platform::Image> _Image;         // scene
    Platform::Ref<Platform::UIText> _Text;         // scene

    /// The icon of `ID` and `Count` as a whole number; an id without an icon keeps the old one.
    void set(int ID, int Count);
};

}  // namespace Velk::Engine
