/*
 * Draws the logical view through SDL into a resizable window. Open builds an Impl that owns the
 * window, renderer, fonts and textures, and its destructor releases whatever was built, even after
 * a failed start. Every draw call ends in Geometry, which stretches a white or image texture, or
 * none, over a quad and tints it. Text and sprite textures are made on first use and cached;
 * EndFrame takes a requested screenshot, shows the frame, advances the frame counter and lets
 * stale texts go.
 */
#include "platform/render/sdl_renderer.hpp"

#include "platform/core/log.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace Platform {

namespace {

// Shapes are drawn into a texture of this many pixels a side and stretched over their quad.
constexpr int kShapeTextureSize = 128;
// Text textures unused for this many frames are freed.
constexpr std::uint64_t kTextKeepFrames = 120;
// Bounds the glyph size, and with it the number of different sizes the font cache can hold.
constexpr int kMaxFontPixels = 512;

// Tried in this order by Open; the first one that opens is used.
const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

// Clamped first because converting an out-of-range number to a byte would wrap; 0.5 becomes 128.
Uint8 Channel(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Clamped before rounding: a huge or NaN size must not wrap round to a tiny font.
int FontPixels(float size, float scale) {
    const float pixels = size * scale;
    // The negated test also catches NaN, which fails every comparison.
    if (!(pixels >= 1)) return 1;
    if (pixels >= float(kMaxFontPixels)) return kMaxFontPixels;
    return int(std::lround(pixels));
}

// Coverage of a pixel by a shape, from its signed distance in pixels (negative inside).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Measures from the texture's centre to the shape's edge. The ellipse is a plain circle here and
// gets its proportions when stretched over the quad.
float ShapeDistance(SpriteShape shape, float x, float y) {
    const float half = kShapeTextureSize * 0.5f;
    const float px = x - half, py = y - half;
    if (shape == SpriteShape::Ellipse) return std::sqrt(px * px + py * py) - half;
    // Rounded square: a box shrunk by the corner radius, grown back by it.
    const float radius = kShapeTextureSize * 0.2f;
    // With half 64 and radius 25.6, the middle of an edge gives 25.6 - 25.6 = 0, on the outline,
    // while the texture's corner gives about 36.2 - 25.6 = 10.6, well outside and so transparent.
    const float qx = std::fabs(px) - (half - radius), qy = std::fabs(py) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

// Made in memory and written with every step checked: the image library's own file writing
// answers success on a full disk (or "/dev/full") with nothing written.
bool SavePng(SDL_Surface* surface, const std::filesystem::path& file) {
    // More than any PNG of these pixels takes, stored without compression.
    const size_t raw = size_t(surface->h) * (size_t(surface->w) * 4 + 1);
    // The extra byte per row is PNG's filter byte, and four bytes per pixel leave headroom over
    // the RGB surface. 1280x720 gives 3687120 + 57611 + 4096 bytes.
    std::vector<char> png(raw + raw / 64 + 4096);
    SDL_RWops* memory = SDL_RWFromMem(png.data(), int(png.size()));
    // The 0 keeps the stream open after saving, because its position is still needed below.
    if (!memory || IMG_SavePNG_RW(surface, memory, 0) != 0) {
        Log::Error("cannot make the screenshot's PNG: {}", IMG_GetError());
        if (memory) SDL_RWclose(memory);
        return false;
    }
    // The write position is the PNG's length; it has to be read before the stream is closed.
    const Sint64 size = SDL_RWtell(memory);
    SDL_RWclose(memory);
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        Log::Error("cannot write screenshot {}: {}", file.string(), ErrnoText());
        return false;
    }
    // The flush pushes buffered bytes out now, so a full disk shows up here as a failure. A size
    // that is not positive counts as a failure too.
    const bool written =
        size > 0 && std::fwrite(png.data(), 1, size_t(size), out) == size_t(size) && std::fflush(out) == 0;
    // Taken before fclose, which may overwrite errno.
    const std::string why = ErrnoText();
    // fclose stands first so that it runs even when writing failed; the other order would leak the
    // file.
    if (std::fclose(out) != 0 || !written) {
        Log::Error("cannot write screenshot {}: {}", file.string(), written ? ErrnoText() : why);
        return false;
    }
    // A file that kept fewer bytes than were written did not take the picture.
    std::error_code ec;
    // Only regular files have a size to compare; a device or pipe skips this check.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) != std::uintmax_t(size)) {
        Log::Error("screenshot {} holds fewer bytes than were written", file.string());
        return false;
    }
    return true;
}

}  // namespace

// Everything that belongs to SDL. It is created only after the video subsystem has started, which
// its destructor counts on when it shuts that subsystem down.
struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // These two flags record which libraries started, so that only those are shut down.
    bool ttf = false;
    bool img = false;

    std::string fontPath;
    std::map<int, TTF_Font*> fonts;  // by pixel size
    // Limits the log to one line, since a font that does not open is tried again at each use.
    bool fontFailed = false;

    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, TextTexture> texts;

    struct SpriteTexture {
        SDL_Texture* texture = nullptr;  // none: drawn as a plain quad
    };
    // Keyed by sprite id. A null texture is a valid entry and is not looked up or loaded again.
    std::unordered_map<std::uint64_t, SpriteTexture> sprites;

    // Counts finished frames and serves as the clock for evicting texts.
    std::uint64_t frame = 0;

    // Textures go before the renderer that made them, the renderer before its window, and fonts
    // before SDL_ttf quits. The null checks matter when Open gave up halfway.
    ~Impl() {
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [id, s] : sprites)
            if (s.texture) SDL_DestroyTexture(s.texture);
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (img) IMG_Quit();
        if (ttf) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out also frees what SDL keeps besides its subsystems (its D-Bus link).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    // Output pixels per logical pixel: texts are rasterised at this scale to stay sharp.
    float Scale() const {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return 1;
        // The smaller ratio is the one letterboxing uses: a 1920x1200 output gives min(1.5, 1.67)
        // = 1.5. The floor keeps later divisions by the scale from blowing up in a tiny window.
        return std::max(0.05f, std::min(float(w) / kLogicalWidth, float(h) / kLogicalHeight));
    }

    void Geometry(SDL_Texture* texture, const Quad& q, Color color) {
        static constexpr float v[4] = {0, 0, 1, 1};
        Geometry(texture, q, color, v);
    }

    // `v` is each corner's texture row (top-left, top-right, bottom-right, bottom-left).
    void Geometry(SDL_Texture* texture, const Quad& q, Color color, const float v[4]) {
        // The vertex colour multiplies the texture, or is the colour itself when there is no
        // texture.
        const SDL_Color c = ToSdl(color);
        static constexpr float u[4] = {0, 1, 1, 0};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i)
            vertices[i] = {SDL_FPoint{q.corners[i].x, q.corners[i].y}, c, SDL_FPoint{u[i], v[i]}};
        // Two triangles sharing the diagonal from top-left to bottom-right, which also handles
        // rotated quads.
        static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6);
    }

    TTF_Font* Font(int pixels) {
        if (fontPath.empty()) return nullptr;
        // One open font per pixel size. Resizing the window changes the scale and so may open
        // further sizes; they stay open until Impl is destroyed.
        if (auto it = fonts.find(pixels); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(fontPath.c_str(), pixels, 0);
        if (!f) {
            if (!fontFailed) Log::Error("cannot open font {}: {}", fontPath, TTF_GetError());
            fontFailed = true;
            return nullptr;
        }
        fonts[pixels] = f;
        return f;
    }

    const TextTexture* Text(std::string_view text, int pixels) {
        // The size, a line break, then the text: the text is the key's tail, NUL-terminated.
        std::string key = std::to_string(pixels) + '\n';
        // The line break keeps keys apart: size 2 with "4x" and size 24 with "x" would otherwise
        // collide.
        key += text;
        if (auto it = texts.find(key); it != texts.end()) {
            // Marks the text as in use, which postpones its eviction.
            it->second.lastUsed = frame;
            return &it->second;
        }
        TTF_Font* font = Font(pixels);
        if (!font) return nullptr;
        // White, so a draw tints it to any colour.
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(font, key.c_str() + (key.size() - text.size()), SDL_Color{255, 255, 255, 255});
        if (!surface) {
            Log::Error("cannot render text \"{}\": {}", text, TTF_GetError());
            return nullptr;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        // Read before the surface is freed; DrawText needs the size to place the text.
        const int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) {
            Log::Error("cannot make a texture for text \"{}\": {}", text, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The pointer stays valid while other texts are added, since unordered_map does not move
        // its elements. It ends with the entry's eviction, so callers use it within the frame.
        return &(texts[std::move(key)] = {texture, w, h, frame});
    }

    SDL_Texture* MakeShapeTexture(SpriteShape shape) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kShapeTextureSize, kShapeTextureSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        SDL_LockSurface(s);
        for (int y = 0; y < kShapeTextureSize; ++y) {
            // Rows are stepped by pitch because a surface may pad them beyond width times four.
            auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < kShapeTextureSize; ++x) {
                // Half a pixel is added to sample at the pixel's centre, and the coverage gives a
                // soft edge one pixel wide.
                const float a = Coverage(ShapeDistance(shape, x + 0.5f, y + 0.5f));
                Uint8* p = row + x * 4;
                // White everywhere, with the shape in alpha alone, so the tint decides the colour.
                // RGBA32 fixes the byte order on any machine.
                p[0] = p[1] = p[2] = 255;
                p[3] = Channel(a);
            }
        }
        SDL_UnlockSurface(s);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        return t;
    }

    SDL_Texture* SpriteTextureOf(const Sprite& sprite) {
        if (auto it = sprites.find(sprite.Id()); it != sprites.end()) return it->second.texture;
        SDL_Texture* t = nullptr;
        switch (sprite.Shape()) {
            case SpriteShape::Rectangle:
                // A rectangle fills its quad, so it needs no texture.
                break;
            case SpriteShape::RoundedRectangle:
            case SpriteShape::Ellipse:
                t = MakeShapeTexture(sprite.Shape());
                if (!t) Log::Error("cannot make the texture of sprite {}: {}", sprite.Name(), SDL_GetError());
                break;
            case SpriteShape::Image:
                t = IMG_LoadTexture(renderer, sprite.File().c_str());
                if (!t)
                    Log::Error("cannot load sprite {} from {}: {}", sprite.Name(), sprite.File().string(),
                               IMG_GetError());
                break;
        }
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Failures are stored as well: a missing image is logged once and from then on drawn as a
        // plain tinted quad.
        sprites[sprite.Id()] = {t};
        return t;
    }

    bool WriteScreenshot(const std::filesystem::path& file) {
        // The whole window, letterbox bars included: read without the logical view.
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        // The short circuit keeps a failed surface from being dereferenced.
        bool ok = s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
        // Restored before the result is examined, so a failed read does not leave later frames
        // without their logical view.
        SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
        if (!ok) Log::Error("cannot read the window's pixels: {}", SDL_GetError());
        ok = ok && SavePng(s, file);
        if (s) SDL_FreeSurface(s);
        return ok;
    }

    void EvictTexts() {
        // The sweep runs on every 60th frame. A text last used in frame 10 survives the sweep at
        // 120, being 110 frames old, and goes at 180.
        if (frame % 60 != 0) return;
        std::erase_if(texts, [this](auto& entry) {
            if (frame - entry.second.lastUsed < kTextKeepFrames) return false;
            // The map entry holds a bare pointer, so the texture must be destroyed before the
            // entry is erased.
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
};

// Returns null with `error` filled when the display, window, renderer or SDL_ttf cannot be had.
// Missing PNG support or a missing font is only logged, and the renderer still opens.
std::unique_ptr<SdlRenderer> SdlRenderer::Open(const SdlWindowOptions& options, std::string& error) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a display SDL would try Wayland (which prints its own complaint) and then settle
    // on its invisible offscreen driver; unless a driver was asked for, say there is no display.
    const char* driverAsked = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not asked for.
    const bool askedForDriver = driverAsked && *driverAsked;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!askedForDriver && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    if (const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        !askedForDriver && (driver == "offscreen" || driver == "dummy")) {
        // No Impl exists yet to undo the subsystem's start, so it is done here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display: SDL found only its " + std::string(driver) + " video driver";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // With high DPI allowed, the output can have more pixels than the window's size says, which is
    // why Scale asks the renderer.
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Software rendering is the fallback when no accelerated renderer with vsync can be made.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(impl->renderer, kLogicalWidth, kLogicalHeight);
    // Applies to quads without a texture; translucent fills would otherwise come out opaque.
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);

    if (TTF_Init() != 0) {
        // The window and renderer made so far are released by Impl's destructor on return.
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    impl->ttf = true;
    impl->img = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!impl->img) Log::Error("SDL_image without PNG support: {}", IMG_GetError());

    // The window is open from here on, so a missing font is worth a log line but not a failure.
    std::filesystem::path chosen = options.font;
    // The environment variable is consulted only when the options name no font.
    if (const char* env = std::getenv("QUILLMOOR_FONT"); chosen.empty() && env && *env) chosen = env;
    auto opens = [](const std::filesystem::path& path) {
        // Opening the font proves that SDL_ttf can read it, which checking that the file exists
        // would not.
        TTF_Font* probe = TTF_OpenFontIndex(path.c_str(), 24, 0);
        if (probe) TTF_CloseFont(probe);
        return probe != nullptr;
    };
    if (!chosen.empty()) {
        if (opens(chosen)) impl->fontPath = chosen.string();
        else Log::Warning("cannot open font {}: {}; trying the usual paths", chosen.string(), TTF_GetError());
    }
    for (const char* path : kFontCandidates) {
        if (!impl->fontPath.empty()) break;
        if (opens(path)) impl->fontPath = path;
    }
    if (impl->fontPath.empty()) Log::Error("no CJK font found (set QUILLMOOR_FONT): texts are not drawn");

    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::HasFont() const { return !impl_->fontPath.empty(); }

void SdlRenderer::BeginFrame(Color background) {
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);  // the whole window, bars included
    const SDL_Color c = ToSdl(background);
    // The background's alpha is ignored: the view is filled opaque.
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(impl_->renderer, nullptr);  // the logical view only
}

void SdlRenderer::FillQuad(const Quad& quad, Color color) { impl_->Geometry(nullptr, quad, color); }

void SdlRenderer::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) {
    impl_->Geometry(impl_->SpriteTextureOf(sprite), quad, tint);
}

// Cuts the quad in two along its own sides, so a rotated picture is cut along its own axes. With
// `fill` 0.25 on a quad from y 0 to 100, the cut lies at y 75 and texture row 0.75: the upper 75
// pixels are dimmed and the lower 25 are drawn in full.
void SdlRenderer::DrawPartlyFilled(const Sprite* sprite, const Quad& quad, Color tint, float fill) {
    const float f = std::clamp(fill, 0.f, 1.f);
    SDL_Texture* texture = sprite ? impl_->SpriteTextureOf(*sprite) : nullptr;
    const Vec2* c = quad.corners;
    // The cut runs across at `f` of the height, from the bottom edge up.
    const Vec2 left = c[3] + (c[0] - c[3]) * f, right = c[2] + (c[1] - c[2]) * f;
    const float cut = 1 - f;
    const Quad unfilled{{c[0], c[1], right, left}};
    const Quad filled{{left, right, c[2], c[3]}};
    const float unfilledRows[4] = {0, 0, cut, cut}, filledRows[4] = {cut, cut, 1, 1};
    // Only the colour is dimmed; the alpha stays, so the upper part is no more transparent than
    // the lower.
    const Color dim{tint.r * 0.35f, tint.g * 0.35f, tint.b * 0.35f, tint.a};
    // At 0 or 1 one of the parts has no height and is left out.
    if (f < 1) impl_->Geometry(texture, unfilled, dim, unfilledRows);
    if (f > 0) impl_->Geometry(texture, filled, tint, filledRows);
}

void SdlRenderer::DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    if (text.empty() || impl_->fontPath.empty()) return;
    const float scale = impl_->Scale();
    const int pixels = FontPixels(style.size, scale);
    const Impl::TextTexture* t = impl_->Text(text, pixels);
    if (!t) return;
    // The texture is in output pixels; dividing by the scale brings it back to logical ones.
    const float w = t->w / scale, h = t->h / scale;
    float x = anchor.x;
    if (style.align == TextAlign::Center) x -= w * 0.5f;
    else if (style.align == TextAlign::Right) x -= w;
    float y = anchor.y - h * 0.5f;
    // On whole output pixels, so the glyphs are not smeared by filtering.
    x = std::round(x * scale) / scale;
    // At scale 1.5 a y of 10.5 is output pixel 15.75, which rounds to 16 and goes back as about
    // 10.67.
    y = std::round(y * scale) / scale;
    impl_->Geometry(t->texture, Quad::FromRect(x, y, w, h), style.color);
}

Vec2 SdlRenderer::MeasureText(std::string_view text, float size) {
    const float scale = impl_->Scale();
    // Rounded to the same pixel size DrawText uses, so the measured width matches the drawn one.
    const int pixels = FontPixels(size, scale);
    TTF_Font* font = impl_->Font(pixels);
    if (!font) return {0, size};
    int w = 0, h = 0;
    // SDL_ttf wants a NUL-terminated string, which a view does not promise; hence the copy.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {0, size};
    return {w / scale, h / scale};
}

void SdlRenderer::EndFrame() {
    // Read before presenting, since the back buffer's content is undefined afterwards.
    if (screenshot_) {
        screenshotWritten_ = impl_->WriteScreenshot(*screenshot_);
        // Each request yields one picture.
        screenshot_.reset();
    }
    SDL_RenderPresent(impl_->renderer);
    ++impl_->frame;
    impl_->EvictTexts();
}

// Takes effect at the next EndFrame; a second request before then replaces the first.
void SdlRenderer::RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }

}  // namespace Platform
