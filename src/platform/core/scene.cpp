#include "platform/core/scene.hpp"

#include "platform/core/log.hpp"
#include "platform/core/tasks.hpp"
#include "platform/core/tween.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}

// Holds destruction back while something still uses what it would free; released on every path.
class BusyGuard {
public:
    explicit BusyGuard(int& busy) : busy_(busy) { ++busy_; }
    ~BusyGuard() { --busy_; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    int& busy_;
};

// Teardown steps that keep creating objects must not keep the teardown going for ever.
constexpr int kMaxTeardownPasses = 64;

}  // namespace

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::SetUpdating(bool updating) {
    if (updating_ == updating) return;
    updating_ = updating;
    if (owner_) owner_->scene().updateOrderDirty_ = true;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled) owner_->scene().Wake(this);
    else owner_->scene().RunDisable(this);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the objects below follow this one: they are right too
    activeInHierarchy_ = now;
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Copies: a step may add components or children.
    std::vector<Component*> comps = Components();
    for (Component* c : comps) {
        if (nowActive) {
            if (scene_.batchDepth_ > 0) scene_.batchWake_.push_back(c);
            else scene_.Wake(c);
        } else {
            scene_.RunDisable(c);
        }
        // A step may have flipped the activation back; stop propagating a stale change.
        if (activeInHierarchy() != nowActive) return;
    }
    std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids) {
        if (child->activeSelf_ && child->parent_ == this) child->PropagateActivation(nowActive);
        // A child's step may have flipped this object back: the later children are already right.
        if (activeInHierarchy() != nowActive) return;
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot parent {} under its own descendant", name);
            return;
        }
    const Vec3 worldPos = transform_.Position();
    const float worldRot = transform_.Rotation();
    const Vec3 worldScale = transform_.LossyScale();
    const bool was = activeInHierarchy();

    auto& oldList = parent_ ? parent_->children_ : scene_.roots_;
    std::erase(oldList, this);
    parent_ = parent;
    (parent_ ? parent_->children_ : scene_.roots_).push_back(this);
    RefreshActiveInHierarchy();

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->transform_.LossyScale() : Vec3{1, 1, 1};
        transform_.SetLocalScale(
            {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
    }
    const bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return int(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_.roots_;
    std::erase(list, this);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    scene_.Register(raw);
    return raw;
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

// ---------------------------------------------------------------- Scene

Scene::Scene(SceneKind kind)
    : tasks_(std::make_unique<TaskRunner>(*this)), tweens_(std::make_unique<TweenRunner>(*this)), kind_(kind) {
    if (kind_ == SceneKind::Game) LiveScenes().push_back(this);
    else playing_ = false;
}

Scene::~Scene() {
    // Teardown steps may still start tasks and tweens, so the runners go only after them, and
    // the memory of the objects last: nothing resumes during a teardown, so nothing runs into it.
    // Everything hangs under a root, so the roots stand for what was marked.
    pendingComponents_.clear();
    pendingObjects_.clear();
    BusyGuard busy(busy_);
    for (int pass = 0;; ++pass) {
        // Teardown steps may create new roots (a singleton made on demand): they go too.
        for (GameObject* o : roots_)
            if (o->IsAlive()) {
                o->destroyRequested_ = true;
                pendingObjects_.push_back(o);
            }
        if (pendingObjects_.empty()) break;
        if (pass == kMaxTeardownPasses) {
            Log::Error("scene teardown: destruction steps keep creating objects; the rest is freed without them");
            pendingObjects_.clear();
            break;
        }
        DestroyMarked();
    }
    tasks_.reset();
    tweens_.reset();
    objects_.clear();
    std::erase(LiveScenes(), this);
}

Scene* Scene::Current() {
    auto& scenes = LiveScenes();
    return scenes.empty() ? nullptr : scenes.back();
}

Scene::SingletonSlot& Scene::Singleton(std::size_t slot) {
    if (slot >= singletons_.size()) singletons_.resize(slot + 1);
    if (!singletons_[slot]) singletons_[slot] = std::make_unique<SingletonSlot>();
    return *singletons_[slot];
}

std::size_t Scene::NewSingletonSlot() {
    static std::size_t next = 0;
    return next++;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    return o;
}

GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        return r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void Scene::Register(Component* c) {
    c->creationIndex_ = nextCreation_++;
    components_.push_back(c);
    updateOrderDirty_ = true;
    if (batchDepth_ > 0) batchWake_.push_back(c);
    else Wake(c);
}

void Scene::BeginBatch() { ++batchDepth_; }

void Scene::EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Component*> pending = std::move(batchWake_);
    batchWake_.clear();
    for (Component* c : pending)
        if (c->IsAlive() && !c->destroyRequested_) Wake(c);
}

void Scene::Wake(Component* c) {
    if (kind_ == SceneKind::Assets || !c->owner_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Invoke(c, &Component::Awake, "Awake");
        if (!c->owner_->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enableCalled_) {
        c->enableCalled_ = true;
        Invoke(c, &Component::OnEnable, "OnEnable");
    }
}

void Scene::RunDisable(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Invoke(c, &Component::OnDisable, "OnDisable");
}

void Scene::Invoke(Component* c, void (Component::*step)(), const char* stepName) {
    BusyGuard busy(busy_);
    try {
        (c->*step)();
    } catch (...) {
        Log::Failure(fmt::format("{} of {}", stepName, c->owner_->name));
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_ || !object->IsAlive()) return;
    // Only the object itself: its children are taken as they are at the end of the frame, so a
    // child moved out meanwhile lives on, and one moved in goes with it.
    object->destroyRequested_ = true;
    pendingObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyRequested_ || !component->IsAlive()) return;
    component->destroyRequested_ = true;
    pendingComponents_.push_back(component);
}

void Scene::DestroyComponentNow(Component* c) {
    RunDisable(c);
    if (c->awoken_) Invoke(c, &Component::OnDestroy, "OnDestroy");
    c->life_->alive = false;
}

void Scene::DestroyNow(GameObject* o) {
    if (!o->IsAlive()) return;
    std::vector<GameObject*> kids = o->children_;
    for (GameObject* child : kids)
        if (child->parent_ == o) DestroyNow(child);
    for (Component* c : o->Components())
        if (c->IsAlive()) DestroyComponentNow(c);
    o->life_->alive = false;
}

void Scene::FlushDestroyed() {
    if (busy_ > 0) return;
    if (pendingObjects_.empty() && pendingComponents_.empty()) return;
    DestroyMarked();
    FreeDestroyed();
}

void Scene::DestroyMarked() {
    BusyGuard busy(busy_);
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : comps)
            if (c->IsAlive()) DestroyComponentNow(c);
        std::vector<GameObject*> objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (GameObject* o : objs) DestroyNow(o);
        // Destruction steps may have put objects or components under something now dead; they
        // go with it, or they would outlive the memory they hang from.
        for (const auto& o : objects_) {
            if (o->IsAlive()) {
                if (o->parent_ && !o->parent_->IsAlive()) pendingObjects_.push_back(o.get());
            } else {
                for (const auto& c : o->components_)
                    if (c->IsAlive()) pendingComponents_.push_back(c.get());
            }
        }
    }
}

void Scene::FreeDestroyed() {
    // Free what is now dead: components first (their objects may live on), then objects.
    std::erase_if(components_, [](Component* c) { return !c->IsAlive() || !c->owner_->IsAlive(); });
    std::erase_if(batchWake_, [](Component* c) { return !c->IsAlive() || !c->owner_->IsAlive(); });
    for (auto& o : objects_) {
        if (!o->IsAlive()) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
        std::erase_if(o->children_, [](GameObject* c) { return !c->IsAlive(); });
    }
    std::erase_if(roots_, [](GameObject* o) { return !o->IsAlive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
    updateOrderDirty_ = true;
}

std::uint64_t Scene::SetStageHook(FrameStage stage, std::function<void()> hook) {
    hooks_[int(stage)] = {std::move(hook), ++nextHookId_};
    return nextHookId_;
}

void Scene::ClearStageHook(FrameStage stage, std::uint64_t id) {
    if (hooks_[int(stage)].id == id) hooks_[int(stage)] = {};
}

void Scene::RunStage(FrameStage stage) {
    // A copy: the hook may replace or clear itself while it runs.
    const std::function<void()> hook = hooks_[int(stage)].run;
    if (!hook) return;
    try {
        hook();
    } catch (...) {
        Log::Failure(fmt::format("frame stage {}", int(stage)));
    }
}

void Scene::Tick(float dt) {
    // Delays started from callbacks of this frame belong to this scene.
    if (kind_ != SceneKind::Game) return;
    auto& scenes = LiveScenes();
    std::erase(scenes, this);
    scenes.push_back(this);

    clock_.Advance(dt);
    {
        BusyGuard busy(busy_);  // steps 2 to 8 hold what a flush would free, until step 9
        RunSteps();
    }
    FlushDestroyed();
    RunStage(FrameStage::Render);
}

void Scene::RebuildStepLists() {
    updateOrder_ = components_;
    std::stable_sort(updateOrder_.begin(), updateOrder_.end(),
                     [](Component* a, Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    startSteps_.clear();
    updateSteps_.clear();
    lateSteps_.clear();
    for (Component* c : updateOrder_) {
        if (!c->started_) startSteps_.push_back(c);
        if (!c->updating_) continue;
        if (c->steps_ & Component::kUpdateStep) updateSteps_.push_back(c);
        if (c->steps_ & Component::kLateUpdateStep) lateSteps_.push_back(c);
    }
    updateOrderDirty_ = false;
}

void Scene::RunSteps() {
    RunStage(FrameStage::Physics);
    RunStage(FrameStage::Input);

    struct Depth {
        int& d;
        ~Depth() { --d; }
    } depth{++stepDepth_};
    const bool outer = stepDepth_ == 1;
    // Components made during this frame wait for the next one; nothing is freed before step 9.
    // Only the outermost frame rebuilds the lists: a nested one would change them under it.
    if (outer && updateOrderDirty_) RebuildStepLists();
    std::vector<Component*> nestedOrder;
    if (!outer) nestedOrder = startSteps_;
    const std::vector<Component*>& order = outer ? startSteps_ : nestedOrder;

    bool startedAny = false;
    const std::size_t starting = order.size();
    for (std::size_t i = 0; i < starting; ++i) {
        Component* c = order[i];
        if (c->started_ || !c->awoken_ || c->destroyRequested_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        startedAny = true;
        if (c->steps_ & Component::kStartStep) Invoke(c, &Component::Start, "Start");
    }
    if (outer && startedAny) std::erase_if(startSteps_, [](Component* c) { return c->started_; });
    // What a start step turned on or off counts from this frame's update step on; components
    // made meanwhile still wait (they are not started).
    if (outer && updateOrderDirty_) RebuildStepLists();

    std::vector<Component*> nestedUpdates, nestedLates;
    if (!outer) {
        nestedUpdates = updateSteps_;
        nestedLates = lateSteps_;
    }
    const std::vector<Component*>& updates = outer ? updateSteps_ : nestedUpdates;
    const std::vector<Component*>& lates = outer ? lateSteps_ : nestedLates;
    for (Component* c : updates)
        if (c->started_ && c->isActiveAndEnabled()) Invoke(c, &Component::Update, "Update");

    tasks_->Run();
    tweens_->Run();

    for (Component* c : lates)
        if (c->started_ && c->isActiveAndEnabled()) Invoke(c, &Component::LateUpdate, "LateUpdate");
}

}  // namespace Platform
