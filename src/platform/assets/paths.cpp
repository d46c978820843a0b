#include "platform/assets/paths.hpp"

#include <charconv>

namespace Platform::Assets::paths {

namespace {

GameObject* Step(const std::vector<GameObject*>& among, std::string_view segment) {
    for (GameObject* c : among)
        if (c->name == segment) return c;
    // "Name[k]": the k-th sibling of that name, when no sibling is named so literally.
    if (segment.size() < 4 || segment.back() != ']') return nullptr;
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0) return nullptr;
    std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    int k = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || p != digits.data() + digits.size() || k <= 0) return nullptr;
    std::string_view name = segment.substr(0, open);
    for (GameObject* c : among)
        if (c->name == name && k-- == 0) return c;
    return nullptr;
}

const std::vector<GameObject*>& Siblings(const GameObject& o) {
    return o.Parent() ? o.Parent()->Children() : o.scene().Roots();
}

std::string Segment(const GameObject& o) {
    int k = 0;
    for (const GameObject* s : Siblings(o)) {
        if (s == &o) break;
        if (s->name == o.name) ++k;
    }
    return k == 0 ? o.name : o.name + "[" + std::to_string(k) + "]";
}

// The path of `o` up to, not including, `stop` (the scene's top when none).
std::string Join(const GameObject& o, const GameObject* stop) {
    std::string out;
    for (const GameObject* at = &o; at && at != stop; at = at->Parent())
        out = out.empty() ? Segment(*at) : Segment(*at) + "/" + out;
    return out;
}

GameObject* Walk(GameObject* at, std::string_view path) {
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        at = Step(at->Children(), path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

GameObject* FromRoot(const GameObject& root, std::string_view path) {
    return Walk(const_cast<GameObject*>(&root), path);
}

GameObject* FromRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    GameObject* top = Step(roots, path.substr(0, slash));
    return slash == std::string_view::npos ? top : Walk(top, path.substr(slash + 1));
}

bool IsUnder(const GameObject& o, const GameObject& root) {
    for (const GameObject* at = &o; at; at = at->Parent())
        if (at == &root) return true;
    return false;
}

std::string Between(const GameObject& root, const GameObject& o) { return Join(o, &root); }

std::string FromScene(const GameObject& o) { return Join(o, nullptr); }

std::string Describe(const GameObject& o) {
    std::string out;
    for (const GameObject* at = &o; at; at = at->Parent()) out = out.empty() ? at->name : at->name + "/" + out;
    return out;
}

}  // namespace Platform::Assets::paths
