#pragma once
// Shared by the store, the template reader, the template copy and the template writer; not for
// use outside src/platform/assets/.
#include "platform/assets/assets.hpp"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace Platform::Assets::internal {

/// One asset kind: its loader and what it answered, by address.
struct AssetKind {
    std::string name;
    detail::AnyLoader loader;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> cache;
};

/// The address an asset or a template was loaded from (what AddressOf answers).
struct LoadedFrom {
    std::string address;
    // Set for templates only: once the root is dead, its pointer may name a new object.
    Ref<GameObject> root;
};

struct Store {
    std::unordered_map<std::type_index, AssetKind> kinds;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::set<std::string, std::less<>> failed;   // templates that failed: logged once, not retried
    std::set<std::string, std::less<>> loading;  // templates being built, to catch cycles
    std::unordered_map<const void*, LoadedFrom> addresses;
    std::vector<std::function<void(const GameObject&, Problems&)>> checks;
};

/// The store of every asset kind, template and address; made on first use, for the process.
Store& TheStore();

/// Closes the batch however the build ends: a batch left open would keep the scene from ever
/// waking what is added to it later.
class BatchGuard {
public:
    explicit BatchGuard(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
    ~BatchGuard() { scene_.EndBatch(); }
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    Scene& scene_;
};

/// Copies the trees of `originals` into `target` (each under `parent`), sharing one map so that
/// references between them move into the copy too. Callers hold the batch open.
std::vector<GameObject*> CopyForest(const std::vector<const GameObject*>& originals, Scene& target, GameObject* parent);

}  // namespace Platform::Assets::internal
