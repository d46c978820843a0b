/*
 * Creates sprites and resolves their addresses. A loader registered during static initialisation
 * sends "Builtin/" addresses to three shared shapes and other addresses to a sprite that refers to
 * a file. Both factories go through the private constructor, which takes the next id from a
 * process-wide counter.
 */
#include "platform/render/sprite.hpp"

#include "platform/assets/assets.hpp"
#include "platform/core/files.hpp"

#include <array>
#include <system_error>
#include <utility>

namespace Platform {

namespace {
std::uint64_t NextSpriteId() {
    static std::uint64_t next = 1;
    return next++;
}

constexpr std::string_view kBuiltinPrefix = "Builtin/";

// "Builtin/Circle" names a generated shape; any other address a PNG under the asset folder.
std::shared_ptr<const Sprite> LoadSprite(std::string_view address) {
    // An unknown built-in name ends in nullptr here, without a try at a file.
    if (address.starts_with(kBuiltinPrefix)) return Sprite::Builtin(address.substr(kBuiltinPrefix.size()));
    const auto path = Files::AssetPath(address);
    std::error_code ec;
    // The error_code overload turns a filesystem error into false instead of an exception, so such
    // a path also gives nullptr. The file's contents are not read here.
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return nullptr;
    return Sprite::FromFile(path->stem().string(), *path);
}

// Never read: the variable exists so that its initialiser runs the registration.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    Assets::RegisterLoader<Sprite>("Sprite", LoadSprite);
    return true;
}();
}  // namespace

Sprite::Sprite(std::string name, SpriteShape shape, std::filesystem::path file)
    : name_(std::move(name)), shape_(shape), file_(std::move(file)), id_(NextSpriteId()) {}

std::shared_ptr<const Sprite> Sprite::Generated(std::string name, SpriteShape shape) {
    return std::shared_ptr<const Sprite>(new Sprite(std::move(name), shape, {}));
}

std::shared_ptr<const Sprite> Sprite::FromFile(std::string name, std::filesystem::path file) {
    return std::shared_ptr<const Sprite>(new Sprite(std::move(name), SpriteShape::Image, std::move(file)));
}

std::shared_ptr<const Sprite> Sprite::Builtin(std::string_view name) {
    // Made once and shared, so repeated lookups hand out the same sprite (and the same texture).
    static const std::array<std::shared_ptr<const Sprite>, 3> builtins{
        Generated("Square", SpriteShape::Rectangle),
        Generated("RoundedSquare", SpriteShape::RoundedRectangle),
        Generated("Circle", SpriteShape::Ellipse),
    };
    for (const auto& s : builtins)
        if (s->Name() == name) return s;
    return nullptr;
}

}  // namespace Platform
