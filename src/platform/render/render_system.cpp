/*
 * Turns the scene into one rendered frame each time the render stage hook runs. Render picks the
 * main camera, lets Collect walk the object tree to fill the draw list, then submits that list
 * between BeginFrame and EndFrame. Drawables can thus measure text before the frame begins.
 */
#include "platform/render/render_system.hpp"

#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"

namespace Platform {

RenderSystem::RenderSystem(Scene& scene, Renderer& renderer) : scene_(scene), renderer_(renderer) {
    hook_ = scene_.SetStageHook(FrameStage::Render, [this] { Render(); });
    list_.SetTextMeasure([this](std::string_view text, float size) { return renderer_.MeasureText(text, size); });
}

RenderSystem::~RenderSystem() { scene_.ClearStageHook(FrameStage::Render, hook_); }

void RenderSystem::Render() {
    const Camera* camera = Camera::Main(scene_);
    if (!camera) {
        if (!warnedNoCamera_) Log::Warning("no active camera in the scene: nothing is drawn");
        // Logged once per spell without a camera; finding one again rearms the warning.
        warnedNoCamera_ = true;
        renderer_.BeginFrame({0, 0, 0, 1});
        renderer_.EndFrame();
        return;
    }
    warnedNoCamera_ = false;
    list_.Clear();
    for (const GameObject* root : scene_.Roots()) Collect(*root, *camera);
    renderer_.BeginFrame(camera->backgroundColor);
    list_.Submit(renderer_);
    renderer_.EndFrame();
}

void RenderSystem::Collect(const GameObject& object, const Camera& camera) {
    // Stopping here skips the whole subtree, so checking each object's own flag is enough.
    if (!object.activeSelf()) return;
    object.ForEachComponent([&](const Component& c) {
        if (!c.enabled()) return;
        auto* drawable = dynamic_cast<const Drawable*>(&c);
        if (!drawable) return;
        try {
            drawable->Draw(list_, camera);
        } catch (...) {
            // A drawable that throws loses the rest of its pictures, not the frame; those it
            // already added stay.
            Log::Failure("drawing " + object.name);
        }
    });
    for (const GameObject* child : object.Children()) Collect(*child, camera);
}

}  // namespace Platform
