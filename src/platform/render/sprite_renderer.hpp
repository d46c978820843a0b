#pragma once
// A sprite (or a plain coloured rectangle) in the world, centred on its object.
#include "platform/render/draw_list.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"

#include <memory>
#include <string>

namespace Platform {

class SpriteRenderer : public Drawable {
public:
    Color color{};
    /// Width and height in world units, before the object's scale.
    Vec2 size{1, 1};
    /// None draws a filled rectangle of `color`.
    SpritePtr sprite;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Draw(DrawList& list, const Camera& camera) const override;

    /// This renderer's own material: never shared, and a copied renderer gets a fresh one.
    Material& material() { return *material_; }
    const Material& material() const { return *material_; }
    /// The same material, for holders that may outlive the renderer.
    std::shared_ptr<Material> sharedMaterial() const { return material_; }

    /// Logical-pixel corners of the picture as the camera sees it.
    Quad ScreenQuad(const Camera& camera) const;

private:
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
};

}  // namespace Platform
