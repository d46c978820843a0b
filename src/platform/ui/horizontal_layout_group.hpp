#pragma once
// A row layout: the active children with a rectangle, side by side from the left edge.
#include "platform/core/scene.hpp"

namespace Platform {

/// Lays the row out in the late step of every frame, after the frame's changes, and on request.
/// Children keep their own y; their x puts each rectangle right of the one before.
class HorizontalLayoutGroup : public Component {
public:
    float spacing = 0;
    float paddingLeft = 0;

    void LayOut();
    void LateUpdate() override { LayOut(); }
};

}  // namespace Platform
