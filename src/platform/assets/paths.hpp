#pragma once
// Paths of names that templates and scene files use to name objects ("OptionsWindow/Button").
// A name shared by several siblings is written "Name[k]" for the k-th of them (k > 0).
#include "platform/core/scene.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Assets::paths {

/// The object at `path` below `root` ("" is the root itself), or nullptr.
GameObject* FromRoot(const GameObject& root, std::string_view path);
/// The object at `path` whose first name is one of `roots`, or nullptr.
GameObject* FromRoots(const std::vector<GameObject*>& roots, std::string_view path);

/// True when `o` is `root` or below it.
bool IsUnder(const GameObject& o, const GameObject& root);
/// The path from `root` to `o`, which must be under it ("" for the root).
std::string Between(const GameObject& root, const GameObject& o);
/// The path from the scene's roots to `o`.
std::string FromScene(const GameObject& o);
/// For messages: the whole path of names from the top.
std::string Describe(const GameObject& o);

}  // namespace Platform::Assets::paths
