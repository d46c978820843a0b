/*
 * Turns name paths into objects and objects back into name paths, both through the same index of
 * sibling lists. Lookups split the path at each slash and go down one list at a time, while
 * written paths climb the parents and prepend a segment for each. The two directions agree on the
 * numbering because Of fills the name lists and the ranks together, in sibling order. The free
 * FromRoot, Between and FromScene make a throwaway Index per call, so a caller with many paths
 * should hold one Index instead.
 */
#include "platform/assets/paths.hpp"

#include <charconv>

namespace Platform::Assets::Paths {

namespace {

const std::vector<GameObject*>& SiblingsOf(const GameObject& o) {
    return o.Parent() ? o.Parent()->Children() : o.scene().Roots();
}

}  // namespace

const Index::Siblings& Index::Of(const std::vector<GameObject*>& among) {
    // The key is the address of the list, not its contents, so a list seen once is not read again
    // even if objects join it later. The name keys are views, so names must not change while the
    // index lives.
    auto [it, added] = siblings_.try_emplace(&among);
    if (added) {
        for (GameObject* c : among) {
            auto& same = it->second.byName[c->name];
            rank_[c] = int(same.size());
            same.push_back(c);
        }
    }
    return it->second;
}

GameObject* Index::Step(const std::vector<GameObject*>& among, std::string_view segment) {
    const Siblings& s = Of(among);
    if (auto it = s.byName.find(segment); it != s.byName.end()) return it->second.front();
    // "Name[k]": the k-th sibling of that name, when no sibling is named so literally.
    if (segment.size() < 4 || segment.back() != ']') return nullptr;
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0) return nullptr;
    std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
    int k = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The number must fill the brackets, so "Row[1x]" fails, and 0 is refused because the first
    // sibling is written plain "Row". With three siblings named Row, "Row[2]" gives k = 2 and so
    // the third of them.
    if (ec != std::errc() || p != digits.data() + digits.size() || k <= 0) return nullptr;
    auto it = s.byName.find(segment.substr(0, open));
    if (it == s.byName.end() || size_t(k) >= it->second.size()) return nullptr;
    return it->second[size_t(k)];
}

GameObject* Index::Walk(GameObject* at, std::string_view path) {
    while (at && !path.empty()) {
        size_t slash = path.find('/');
        at = Step(at->Children(), path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

std::string Index::Segment(const GameObject& o) {
    // Called for its side effect: it fills rank_ for this object's siblings if their list is new.
    Of(SiblingsOf(o));
    auto it = rank_.find(&o);
    int k = 0;
    if (it != rank_.end()) {
        k = it->second;
    } else {
        // Joined its parent after the index was made: counted the slow way.
        for (const GameObject* s : SiblingsOf(o)) {
            if (s == &o) break;
            if (s->name == o.name) ++k;
        }
    }
    return k == 0 ? o.name : o.name + "[" + std::to_string(k) + "]";
}

// The path of `o` up to, not including, `stop` (the scene's top when none).
std::string Index::Join(const GameObject& o, const GameObject* stop) {
    std::string out;
    // Climbs and prepends: for Button inside Panel inside `stop`, out is "Button", then
    // "Panel/Button". If `stop` is not an ancestor, the climb ends at the top and the path is the
    // whole one.
    for (const GameObject* at = &o; at && at != stop; at = at->Parent())
        out = out.empty() ? Segment(*at) : Segment(*at) + "/" + out;
    return out;
}

GameObject* Index::FromRoot(const GameObject& root, std::string_view path) {
    return Walk(const_cast<GameObject*>(&root), path);
}

GameObject* Index::FromRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    GameObject* top = Step(roots, path.substr(0, slash));
    return slash == std::string_view::npos ? top : Walk(top, path.substr(slash + 1));
}

std::string Index::Between(const GameObject& root, const GameObject& o) { return Join(o, &root); }

std::string Index::FromScene(const GameObject& o) { return Join(o, nullptr); }

GameObject* FromRoot(const GameObject& root, std::string_view path) { return Index().FromRoot(root, path); }

bool IsUnder(const GameObject& o, const GameObject& root) {
    for (const GameObject* at = &o; at; at = at->Parent())
        if (at == &root) return true;
    return false;
}

std::string Between(const GameObject& root, const GameObject& o) { return Index().Between(root, o); }

std::string FromScene(const GameObject& o) { return Index().FromScene(o); }

// Writes no "[k]", so siblings that share a name read the same here; the result is not meant for
// lookups.
std::string Describe(const GameObject& o) {
    std::string out;
    for (const GameObject* at = &o; at; at = at->Parent()) out = out.empty() ? at->name : at->name + "/" + out;
    return out;
}

}  // namespace Platform::Assets::Paths
