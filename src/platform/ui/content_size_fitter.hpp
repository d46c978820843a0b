#pragma once
// Fits its object's rectangle to the text on the same object, when asked to.
#include "platform/core/rich_text.hpp"
#include "platform/core/scene.hpp"

namespace Platform {

class Camera;

/// A screen calls SetLayout after changing the text, as a layout rebuild would; nothing runs on
/// its own, so a rectangle never changes under code that measured it this frame.
class ContentSizeFitter : public Component {
public:
    bool horizontalFit = false;
    bool verticalFit = true;

    /// The rectangle takes the text's preferred size on the fitted axes; nothing without a text
    /// or a rectangle.
    void SetLayout(const Camera& camera, const RichText::Measure& measure = {});
};

}  // namespace Platform
