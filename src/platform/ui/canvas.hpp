#pragma once
// Canvases order interface elements; canvas groups fade and block them as a whole.
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/draw_list.hpp"

#include <string>

namespace Platform {

class Camera;

/// Every interface element under a canvas draws on its sorting layer at its order, in hierarchy
/// order among themselves. A disabled canvas draws nothing and takes no pointer.
class Canvas : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    /// The camera that sees the canvas; none: the scene's main camera.
    Ref<Camera> worldCamera;

    SortKey Key() const;
    /// worldCamera, else the main camera; nullptr when there is neither.
    const Camera* EventCamera() const;
};

/// Multiplies the opacity of everything under it; `blocksRaycasts` false lets pointers through.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Platform
