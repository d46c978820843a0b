/*
 * Hands out inactive copies of templates and makes another when none is free. A request picks an
 * entry by weight, then searches the pool that entry points to. Pools are scene objects found by
 * name through one static registry, which is how separate poolers come to share copies. Entries
 * are tied to their pools in Init, so both GetPooledObject overloads call it before they look. A
 * caller claims a copy by activating it and gives it back by deactivating it; the pooler keeps no
 * other record of use.
 */
#include "toolkit/super_object_pooler.hpp"

#include "platform/assets/assets.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <algorithm>
#include <climits>

namespace Velk::Tool {

using Platform::GameObject;
using Platform::Ref;

PLATFORM_RECORD(SuperObjectPoolerObject, "SuperObjectPoolerObject",
                Field("ObjectToPool", &SuperObjectPoolerObject::ObjectToPool),
                Field("Weight", &SuperObjectPoolerObject::Weight));
PLATFORM_COMPONENT(SuperObjectPool, "SuperObjectPool", Field("PooledObjects", &SuperObjectPool::PooledObjects));
PLATFORM_COMPONENT(SuperObjectPooler, "SuperObjectPooler", Field("ObjectsToPool", &SuperObjectPooler::ObjectsToPool),
                   Field("PoolName", &SuperObjectPooler::PoolName), Field("PoolSize", &SuperObjectPooler::PoolSize));

std::vector<Ref<SuperObjectPool>>& SuperObjectPooler::Pools() {
    // A function-local static is built at first use, so the registry exists whenever a caller
    // reaches it, whatever the order of static initialisation.
    static std::vector<Ref<SuperObjectPool>> pools;
    return pools;
}

// A template named Coin gives "[SuperObjectPooler]Coin", or "[SuperObjectPooler][Loot]Coin" when
// PoolName is Loot. The key is made of names alone, so the template's name decides which pool it
// shares.
std::string SuperObjectPooler::DetermineObjectPoolName(const GameObject& objectToPool) const {
    if (PoolName.empty()) return "[SuperObjectPooler]" + objectToPool.name;
    return "[SuperObjectPooler][" + PoolName + "]" + objectToPool.name;
}

SuperObjectPool* SuperObjectPooler::ExistingPool(Platform::Scene& scene, std::string_view poolName) {
    auto& pools = Pools();
    // Destroyed pools go first, as a scene load would drop them.
    std::erase_if(pools, [](const Ref<SuperObjectPool>& pool) { return !pool.Get(); });
    if (pools.empty())
        for (SuperObjectPool* pool : scene.FindObjectsOfType<SuperObjectPool>()) pools.emplace_back(pool);
    for (const auto& ref : pools) {
        SuperObjectPool* pool = ref.Get();
        // Tests keep several scenes alive; a pool serves the scene it lives in.
        if (pool && &pool->scene() == &scene && pool->gameObject().name == poolName) return pool;
    }
    return nullptr;
}

void SuperObjectPooler::AddPool(SuperObjectPool* pool) {
    if (!pool) return;
    auto& pools = Pools();
    // Keeps each pool in the registry once, however often it is added.
    if (std::none_of(pools.begin(), pools.end(), [&](const auto& ref) { return ref.Get() == pool; }))
        pools.emplace_back(pool);
}

void SuperObjectPooler::RemovePool(SuperObjectPool* pool) {
    std::erase_if(Pools(), [&](const Ref<SuperObjectPool>& ref) { return ref.Raw() == pool; });
}

void SuperObjectPooler::CreateWaitingPool(SuperObjectPoolerObject& entry) {
    GameObject* objectToPool = entry.ObjectToPool.Get();
    if (!objectToPool) return;
    const std::string key = DetermineObjectPoolName(*objectToPool);
    if (SuperObjectPool* pool = ExistingPool(scene(), key)) {
        entry._objectPool = pool;
        return;
    }
    GameObject* holder = scene().CreateObject(key);
    SuperObjectPool* pool = holder->AddComponent<SuperObjectPool>();
    entry._objectPool = pool;
    AddPool(pool);
}

void SuperObjectPooler::Init() {
    // With no entries isInit stays false, so entries set later still get their pools at the next
    // request.
    if (isInit || ObjectsToPool.empty()) return;
    for (SuperObjectPoolerObject& entry : ObjectsToPool) {
        // Entries that already have a pool are passed over, so AddObjectsToPool can run Init again
        // for its new entry without refilling the others.
        if (!entry.ObjectToPool.Get() || entry._objectPool.Get()) continue;
        CreateWaitingPool(entry);
        // Copies made through another pooler count too: with PoolSize 5 and 3 already held, 2 are
        // added, and a pool that holds more is left as it is.
        const int held = static_cast<int>(entry._objectPool->PooledObjects.size());
        for (int i = held; i < PoolSize; ++i) AddOneObjectToThePool(entry);
    }
    isInit = true;
}

GameObject* SuperObjectPooler::AddOneObjectToThePool(SuperObjectPoolerObject& entry) {
    GameObject* objectToPool = entry.ObjectToPool.Get();
    if (!objectToPool) {
        Platform::Log::Warning("{}: its SuperObjectPooler has no ObjectToPool defined", gameObject().name);
        return nullptr;
    }
    // An entry can arrive without a pool when this is called before Init, or when its pool object
    // has been destroyed since; it then adopts a matching pool or makes a new one.
    if (!entry._objectPool.Get()) CreateWaitingPool(entry);
    SuperObjectPool& pool = *entry._objectPool;

    // Copied while inactive, so the copy's own activation steps wait for its user.
    const bool wasActive = objectToPool->activeSelf();
    objectToPool->SetActive(false);
    GameObject* copy = Platform::Assets::Instantiate(*objectToPool, scene());
    // Restored before the null check, so the template gets its own flag back even when no copy was
    // made.
    objectToPool->SetActive(wasActive);
    if (!copy) return nullptr;

    const Platform::Transform& from = objectToPool->transform();
    copy->transform().SetPosition(from.Position());
    copy->transform().SetRotation(from.Rotation());
    copy->transform().SetLocalScale(from.LossyScale());
    copy->SetParent(&pool.gameObject(), true);
    // The size is read before the append, so the copies of Coin are Coin-0, Coin-1 and so on. A
    // number can return after destroyed copies are dropped from the list, so these names are no
    // unique key.
    copy->name = objectToPool->name + "-" + std::to_string(pool.PooledObjects.size());
    pool.PooledObjects.emplace_back(copy);
    return copy;
}

GameObject* SuperObjectPooler::GetPooledObject(SuperObjectPoolerObject& entry) {
    Init();
    if (SuperObjectPool* pool = entry._objectPool.Get()) {
        // Destroyed copies have to go first, because the loop below dereferences each entry
        // without a check.
        std::erase_if(pool->PooledObjects, [](const Ref<GameObject>& copy) { return !copy.Get(); });
        // The copy found is not reserved: a second request made before the caller activates it
        // returns the same one.
        for (const auto& copy : pool->PooledObjects)
            if (!copy->activeSelf()) return copy.Get();
    }
    return AddOneObjectToThePool(entry);
}

GameObject* SuperObjectPooler::GetPooledObject() {
    Init();
    std::vector<int> weights;
    weights.reserve(ObjectsToPool.size());
    // One weight per entry, zeros included, so the index from RandArr is also the index into
    // ObjectsToPool. They are read afresh for each request, so a changed Weight counts from the
    // next pick.
    for (const auto& entry : ObjectsToPool) weights.push_back(entry.Weight);
    const int index = RandArr(weights, scene().random());
    if (index < 0) {
        Platform::Log::Warning("{}: its SuperObjectPooler has no entry to pick (no entries or no weight)",
                               gameObject().name);
        return nullptr;
    }
    return GetPooledObject(ObjectsToPool[static_cast<std::size_t>(index)]);
}

int SuperObjectPooler::RandArr(std::span<const int> rate, Platform::Random& random) {
    // Summed in 64 bits so that large weights cannot overflow; the draw is then capped at INT_MAX
    // because the random range takes ints.
    long long sum = 0;
    for (int w : rate) sum += std::max(w, 0);
    if (sum <= 0) return -1;
    const int r = random.RangeInclusive(1, static_cast<int>(std::min<long long>(sum, INT_MAX)));
    long long running = 0;
    // Weights {2, 0, 3} sum to 5: r of 1 or 2 gives index 0, and 3 to 5 gives index 2. Index 1 is
    // never chosen, since a weight of 0 does not raise the running sum.
    for (std::size_t i = 0; i < rate.size(); ++i) {
        running += std::max(rate[i], 0);
        if (running >= r) return static_cast<int>(i);
    }
    // Not reached in practice, as the running sum ends at the full sum, which is at least r.
    return -1;
}

// Works on whole shared pools, so copies handed out by other poolers with the same key are
// switched off as well.
void SuperObjectPooler::DestoryAll() {
    if (!isInit) return;
    for (const auto& entry : ObjectsToPool)
        if (SuperObjectPool* pool = entry._objectPool.Get())
            for (const auto& copy : pool->PooledObjects)
                if (GameObject* object = copy.Get()) object->SetActive(false);
}

GameObject* SuperObjectPooler::DestoryOne() {
    if (!isInit) return nullptr;
    for (const auto& entry : ObjectsToPool)
        if (SuperObjectPool* pool = entry._objectPool.Get())
            for (const auto& copy : pool->PooledObjects)
                if (GameObject* object = copy.Get(); object && object->activeInHierarchy()) {
                    object->SetActive(false);
                    return object;
                }
    return nullptr;
}

// Counts free copies as well as those in use, and includes the ones other poolers added to a
// shared pool.
int SuperObjectPooler::GetCount() const {
    if (!isInit) return 0;
    int count = 0;
    for (const auto& entry : ObjectsToPool)
        if (SuperObjectPool* pool = entry._objectPool.Get()) count += static_cast<int>(pool->PooledObjects.size());
    return count;
}

void SuperObjectPooler::AddObjectsToPool(GameObject* objectToPool) {
    ObjectsToPool.push_back({objectToPool, 1, {}});
    // Cleared so that Init runs again and ties the new entry to a pool.
    isInit = false;
    Init();
}

SuperObjectPooler* SuperObjectPooler::GetSuperObjectPooler(GameObject* objectToPool, GameObject& owner,
                                                           std::string poolName, int poolSize) {
    return GetSuperObjectPooler(std::vector<SuperObjectPoolerObject>{{objectToPool, 1, {}}}, owner, std::move(poolName),
                                poolSize);
}

SuperObjectPooler* SuperObjectPooler::GetSuperObjectPooler(std::vector<SuperObjectPoolerObject> entries,
                                                           GameObject& owner, std::string poolName, int poolSize) {
    auto* pooler = owner.AddComponent<SuperObjectPooler>();
    // The fields are set before Init because the pool keys and the number of copies are taken from
    // them.
    pooler->ObjectsToPool = std::move(entries);
    pooler->PoolName = std::move(poolName);
    pooler->PoolSize = poolSize;
    pooler->Init();
    return pooler;
}

SuperObjectPooler* SuperObjectPooler::GetSuperObjectPooler(const std::vector<GameObject*>& templates, GameObject& owner,
                                                           std::string poolName, int poolSize) {
    std::vector<SuperObjectPoolerObject> entries;
    // Equal weights of 1 make the pick uniform over the templates.
    for (GameObject* objectToPool : templates) entries.push_back({objectToPool, 1, {}});
    return GetSuperObjectPooler(std::move(entries), owner, std::move(poolName), poolSize);
}

}  // namespace Velk::Tool
