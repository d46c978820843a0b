#pragma once
// Paths of names that templates and scene files use to name objects ("OptionsWindow/Button").
// A name shared by several siblings is written "Name[k]" for the k-th of them (k > 0).
#include "platform/core/scene.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform::Assets::Paths {

/// Path lookups over trees that do not change while it lives (one template read or write): each
/// list of siblings is indexed by name once, on first use, so a step of a path or a written
/// "Name[k]" costs no walk over the siblings. Keeps pointers into the trees it has seen.
class Index {
public:
    /// The object at `path` below `root` ("" is the root itself), or nullptr.
    GameObject* FromRoot(const GameObject& root, std::string_view path);
    /// The object at `path` whose first name is one of `roots`, or nullptr.
    GameObject* FromRoots(const std::vector<GameObject*>& roots, std::string_view path);
    /// The path from `root` to `o`, which must be under it ("" for the root).
    std::string Between(const GameObject& root, const GameObject& o);
    /// The path from the scene's roots to `o`.
    std::string FromScene(const GameObject& o);

private:
    struct Siblings {
        std::unordered_map<std::string_view, std::vector<GameObject*>> byName;
    };
    const Siblings& Of(const std::vector<GameObject*>& among);
    GameObject* Step(const std::vector<GameObject*>& among, std::string_view segment);
    GameObject* Walk(GameObject* at, std::string_view path);
    std::string Segment(const GameObject& o);
    std::string Join(const GameObject& o, const GameObject* stop);

    std::unordered_map<const std::vector<GameObject*>*, Siblings> siblings_;
    std::unordered_map<const GameObject*, int> rank_;  // k of "Name[k]", for objects whose siblings are indexed
};

/// One-off lookups (each builds the index of the siblings it passes).
GameObject* FromRoot(const GameObject& root, std::string_view path);

/// True when `o` is `root` or below it.
bool IsUnder(const GameObject& o, const GameObject& root);
/// The path from `root` to `o`, which must be under it ("" for the root).
std::string Between(const GameObject& root, const GameObject& o);
/// The path from the scene's roots to `o`.
std::string FromScene(const GameObject& o);
/// For messages: the whole path of names from the top.
std::string Describe(const GameObject& o);

}  // namespace Platform::Assets::Paths
