#pragma once
// Draws a scene through a backend in the render stage of every frame.
#include "platform/render/draw_list.hpp"

#include <cstdint>

namespace Platform {

class Renderer;
class Scene;

/// Installs itself as the scene's render stage hook and removes it when destroyed.
/// It must not outlive the scene or the renderer; both are owned by the caller.
class RenderSystem {
public:
    RenderSystem(Scene& scene, Renderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// One frame: clears to the main camera's background and draws every enabled drawable of
    /// every active object. With no camera the frame is black.
    void Render();

private:
    void Collect(const GameObject& object, const Camera& camera);

    Scene& scene_;
    std::uint64_t hook_ = 0;
    Renderer& renderer_;
    DrawList list_;
    bool warnedNoCamera_ = false;
};

}  // namespace Platform
