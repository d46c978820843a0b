#pragma once
// The SDL2 backend: a window, an SDL_Renderer, generated and PNG sprites, text through SDL_ttf.
#include "platform/render/renderer.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

struct SdlWindowOptions {
    std::string title = "Quillmoor";
    int width = kLogicalWidth;
    int height = kLogicalHeight;
    /// The font with CJK glyphs; empty: $QUILLMOOR_FONT, else the usual Debian paths.
    std::filesystem::path font;
};

/// Owns SDL's video, SDL_ttf and SDL_image for its lifetime: one per process.
class SdlRenderer : public Renderer {
public:
    /// Opens the window, or returns nullptr with `error` set (no display, SDL failure).
    /// Writes nothing to the log on failure, so the caller decides how to say it.
    static std::unique_ptr<SdlRenderer> Open(const SdlWindowOptions& options, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color background) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) override;
    void DrawPartlyFilled(const Sprite* sprite, const Quad& quad, Color tint, float fill) override;
    void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view text, float size) override;
    void EndFrame() override;

    /// The next EndFrame writes what the window shows to `file` as PNG before showing it.
    void RequestScreenshot(std::filesystem::path file);
    /// Result of the last screenshot written: true when written, nothing when none was taken yet.
    std::optional<bool> ScreenshotWritten() const { return screenshotWritten_; }

    /// Whether a font was found; without one, texts are not drawn.
    bool HasFont() const;

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    std::optional<std::filesystem::path> screenshot_;
    std::optional<bool> screenshotWritten_;
};

}  // namespace Platform
