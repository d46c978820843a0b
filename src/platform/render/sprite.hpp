#pragma once
// Sprites: the pictures that sprite renderers and images draw. We ship no art made elsewhere, so
// a sprite is either a shape our renderer generates or a PNG that our own scripts produced.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

enum class SpriteShape { Rectangle, RoundedRectangle, Ellipse, Image };

/// Immutable once made; shared by every renderer that shows it. Loaded by address through
/// Assets::Load<Sprite>: "Builtin/Square", "Builtin/RoundedSquare", "Builtin/Circle" are the
/// generated shapes, any other address a PNG under the asset folder.
/// Ownership: held by shared_ptr; a backend may cache a texture per sprite under its Id().
class Sprite {
public:
    /// A generated shape, drawn in the renderer's colour.
    static std::shared_ptr<const Sprite> Generated(std::string name, SpriteShape shape);
    /// A PNG file; drawn as a plain rectangle of the renderer's colour when the file cannot be loaded.
    static std::shared_ptr<const Sprite> FromFile(std::string name, std::filesystem::path file);

    /// The built-in shapes by name ("Square", "RoundedSquare", "Circle"), or nullptr.
    static std::shared_ptr<const Sprite> Builtin(std::string_view name);

    const std::string& Name() const { return name_; }
    SpriteShape Shape() const { return shape_; }
    const std::filesystem::path& File() const { return file_; }
    /// Unique over the process, so caches never confuse a new sprite with a freed one.
    std::uint64_t Id() const { return id_; }

private:
    Sprite(std::string name, SpriteShape shape, std::filesystem::path file);

    std::string name_;
    SpriteShape shape_;
    std::filesystem::path file_;
    std::uint64_t id_;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Platform
