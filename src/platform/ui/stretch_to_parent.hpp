#pragma once
// Keeps an element's rectangle over its parent's: backgrounds and frames of panels whose size
// changes at run time.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

/// In the late update, after the frame's code has sized the parent: the rectangle becomes the
/// parent's grown by `padding` on each side, centred on the parent's rectangle.
class StretchToParent : public Component {
public:
    /// World units before the parent's scale; negative values shrink.
    Vec2 padding{0, 0};

    void LateUpdate() override;
};

}  // namespace Platform
