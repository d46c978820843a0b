#pragma once
// Pools of inactive copies of templates: a request hands out a free copy (making one more when
// all are in use), and a user hands it back by deactivating it.
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

#include <span>
#include <string>
#include <vector>

namespace Velk::Tool {

class SuperObjectPool;

/// One template of a pooler, with its share of the weighted pick.
struct SuperObjectPoolerObject {
    Platform::Ref<Platform::GameObject> ObjectToPool;
    int Weight = 1;
    /// The shared pool of this template's copies; none until the pooler initialises.
    Platform::Ref<SuperObjectPool> _objectPool;
};

/// The scene object that holds one template's copies as its children; its name is its key.
/// Copies are never destroyed by the pool, and the pool never shrinks.
class SuperObjectPool : public Platform::Component {
public:
    /// In creation order.
    std::vector<Platform::Ref<Platform::GameObject>> PooledObjects;
};

/// Pools are shared by key: every pooler of the same scene that pools a template under the same
/// pool name uses the same pool. A copy is in use exactly while its own active flag is on.
class SuperObjectPooler : public Platform::Component {
public:
    std::vector<SuperObjectPoolerObject> ObjectsToPool;
    std::string PoolName;
    int PoolSize = 5;
    bool isInit = false;

    /// Finds or makes each entry's pool and fills it to PoolSize copies; once, and only when
    /// there are entries.
    virtual void Init();
    /// Picks an entry by weight; none (with a warning) when there is no entry or no weight.
    virtual Platform::GameObject* GetPooledObject();
    /// The first copy whose own active flag is off, else a new copy; returned still inactive.
    virtual Platform::GameObject* GetPooledObject(SuperObjectPoolerObject& entry);
    /// One more inactive copy of the entry's template in its pool; none without a template.
    virtual Platform::GameObject* AddOneObjectToThePool(SuperObjectPoolerObject& entry);
    virtual void CreateWaitingPool(SuperObjectPoolerObject& entry);

    void DestoryAll();
    /// Deactivates and returns the first copy active in the scene (it and all its parents).
    Platform::GameObject* DestoryOne();
    int GetCount() const;
    void AddObjectsToPool(Platform::GameObject* objectToPool);

    std::string DetermineObjectPoolName(const Platform::GameObject& objectToPool) const;

    /// Factories: a new pooler on `owner`, initialised.
    static SuperObjectPooler* GetSuperObjectPooler(Platform::GameObject* objectToPool, Platform::GameObject& owner,
                                                   std::string poolName = {}, int poolSize = 5);
    static SuperObjectPooler* GetSuperObjectPooler(std::vector<SuperObjectPoolerObject> entries,
                                                   Platform::GameObject& owner, std::string poolName = {},
                                                   int poolSize = 5);
    static SuperObjectPooler* GetSuperObjectPooler(const std::vector<Platform::GameObject*>& templates,
                                                   Platform::GameObject& owner, std::string poolName = {},
                                                   int poolSize = 5);

    /// The registered live pool of `scene` with that name, or none. An empty registry first takes
    /// in every active pool of the scene.
    static SuperObjectPool* ExistingPool(Platform::Scene& scene, std::string_view poolName);
    static void AddPool(SuperObjectPool* pool);
    static void RemovePool(SuperObjectPool* pool);
    /// Entries of the shared registry, destroyed pools not yet dropped included.
    static int RegisteredPools() { return static_cast<int>(Pools().size()); }

    /// r uniform in 1..sum (negative weights count as 0); the first index whose running sum
    /// reaches r. -1 when the weights sum to 0.
    static int RandArr(std::span<const int> rate, Platform::Random& random);

private:
    static std::vector<Platform::Ref<SuperObjectPool>>& Pools();
};

}  // namespace Velk::Tool
