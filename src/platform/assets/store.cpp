/*
 * Holds the process-wide record of loaded assets and answers from it. Assets of a registered kind
 * go through LoadKind, which caches them by normalized address and notes where each came from, so
 * that AddressOf can answer from a bare pointer. Templates share the same Store but live as
 * objects in TemplateScene, so UnloadAll has to destroy them there before it forgets them.
 */
#include "platform/assets/assets_internal.hpp"
#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

namespace Platform::Assets {

namespace internal {

namespace {
std::shared_ptr<const void> LoadTextAsset(std::string_view address) {
    auto path = Files::AssetPath(address);
    if (!path) return nullptr;
    auto text = Files::ReadAll(*path);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::string(address), std::move(*text)});
}

}  // namespace

Store& TheStore() {
    static Store s = [] {
        Store made;
        made.kinds[typeid(TextAsset)] = AssetKind{"TextAsset", &LoadTextAsset, {}};
        return made;
    }();
    return s;
}

}  // namespace internal

using internal::Store;
using internal::TheStore;

Scene& TemplateScene() {
    // Never freed: templates live as long as the process, and tearing them down at exit would
    // race the other statics their components may touch.
    static Scene* scene = new Scene(SceneKind::Assets);
    return *scene;
}

void AddTemplateCheck(std::function<void(const GameObject& root, Problems& problems)> check) {
    TheStore().checks.push_back(std::move(check));
}

std::optional<std::string> AddressOf(const void* asset) {
    if (!asset) return std::nullopt;
    auto& a = TheStore().addresses;
    auto it = a.find(asset);
    if (it == a.end()) return std::nullopt;
    // Assets from LoadKind leave root unset and skip this test. A stale entry has to go, because a
    // later allocation may land on the same address and would then be reported as the old
    // template.
    if (it->second.root.IsSet() && !it->second.root.Get()) {
        // A template destroyed other than by UnloadAll.
        a.erase(it);
        return std::nullopt;
    }
    return it->second.address;
}

void UnloadAll() {
    Store& s = TheStore();
    Scene& scene = TemplateScene();
    // Loaders, kind names and checks are kept, so everything can be loaded again afterwards.
    // Clearing `failed` gives files that were rejected another try.
    for (auto& [address, ref] : s.templates)
        if (GameObject* o = ref.Get()) scene.Destroy(o);
    scene.FlushDestroyed();
    s.templates.clear();
    s.failed.clear();
    s.addresses.clear();
    for (auto& [type, kind] : s.kinds) kind.cache.clear();
}

namespace detail {

void SetLoader(std::type_index kind, std::string kindName, AnyLoader loader) {
    internal::AssetKind& k = TheStore().kinds[kind];
    k.name = std::move(kindName);
    k.loader = std::move(loader);
}

std::shared_ptr<const void> LoadKind(std::type_index kind, std::string_view address) {
    Store& s = TheStore();
    auto it = s.kinds.find(kind);
    if (it == s.kinds.end() || !it->second.loader) {
        Log::Error("asset {}: no loader for kind {}", address, kind.name());
        return nullptr;
    }
    internal::AssetKind& k = it->second;
    const std::string key = Files::NormalAddress(address);
    if (auto c = k.cache.find(key); c != k.cache.end()) return c->second;
    std::shared_ptr<const void> asset;
    try {
        asset = k.loader(key);
    } catch (...) {
        Log::Error(Log::Described(fmt::format("{} {}: the loader failed", k.name, address)));
    }
    if (!asset) Log::Error("{} {}: cannot be loaded", k.name, address);
    else s.addresses.insert_or_assign(asset.get(), internal::LoadedFrom{key, {}});
    // A null result is cached too, so a load that failed is tried and logged once per key, and
    // later calls return null quietly until UnloadAll clears the cache.
    k.cache.emplace(key, asset);
    return asset;
}

}  // namespace detail

}  // namespace Platform::Assets
