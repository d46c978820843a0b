#pragma once
// Scene objects, their components, and the frame (Transform lives in transform.hpp).
//
/// Ownership: the Scene owns every GameObject and every Component. Game code keeps Ref<T>
/// handles (or plain pointers that do not outlive the call). Destroy() takes effect at the end of
/// the frame; until then the object works as before, afterwards every Ref to it reads as none.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

class AudioOutput;
class Component;
class GameObject;
class Input;
class Scene;
class TaskRunner;
class TweenRunner;

/// A component attached to a GameObject. Steps run in this order over its life: Awake (when it
/// is added to an active object, or at its object's first activation), OnEnable (on every
/// activation), Start (once, before its first Update), Update and LateUpdate (every frame while
/// active and enabled), OnDisable (on every deactivation), OnDestroy (once, when destroyed, if it
/// was awoken). Exceptions thrown by a step are logged by the scene and do not stop the frame.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Start and update steps run by ascending order, then by creation. Default 0.
    virtual int ExecutionOrder() const { return 0; }

    /// Whether the frame calls Update and LateUpdate (on by default). A component with nothing
    /// to do for a while turns them off, and on again when its state changes; the frame then
    /// passes it by at no cost. Turned on before the frame's update step, it steps in that frame;
    /// turned on during it, from the next one.
    void SetUpdating(bool updating);
    bool IsUpdating() const { return updating_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    std::uint64_t CreationIndex() const { return creationIndex_; }

    /// Remembers which of Start, Update and LateUpdate the type `T` overrides, so that the frame
    /// does not call its empty ones; the two ways of making a component do it. Without it every
    /// step is called.
    template <typename T>
    void KeepStepsOf() {
        steps_ = StepsOf<T>();
    }

private:
    friend class GameObject;
    friend class Scene;
    enum : std::uint8_t { kStartStep = 1, kUpdateStep = 2, kLateUpdateStep = 4, kAllSteps = 7 };
    // A step that no class down to T overrides is still Component's own: its member pointer has
    // Component's type. An override we cannot name (declared protected or private) counts.
    template <typename T>
    static constexpr std::uint8_t StepsOf() {
        using Base = void (Component::*)();
        std::uint8_t steps = kAllSteps;
        if constexpr (requires { &T::Start; })
            if (std::is_same_v<decltype(&T::Start), Base>) steps &= ~kStartStep;
        if constexpr (requires { &T::Update; })
            if (std::is_same_v<decltype(&T::Update), Base>) steps &= ~kUpdateStep;
        if constexpr (requires { &T::LateUpdate; })
            if (std::is_same_v<decltype(&T::LateUpdate), Base>) steps &= ~kLateUpdateStep;
        return steps;
    }
    std::uint8_t steps_ = kAllSteps;
    GameObject* owner_ = nullptr;
    std::uint64_t creationIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
    bool updating_ = true;
};

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string name;
    /// Layer index (collision and render layers are named by the modules that use them).
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    /// Kept up to date by SetActive and SetParent, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs activation or deactivation steps on every component whose state changes.
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    /// Re-parents; with `worldPositionStays` the world placement is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// A descendant by a path of names separated by '/', or nullptr.
    GameObject* Find(std::string_view path) const;
    /// Index among the parent's children (or among the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    /// Adds a component; it wakes at once when this object is active in the hierarchy.
    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        c->template KeepStepsOf<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Takes a component made elsewhere (the template loader's path).
    Component* Attach(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    /// Depth-first, this object first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto* child : children_)
            if (auto p = child->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    /// Components in attach order (a copy: safe while steps add or remove components).
    std::vector<Component*> Components() const;
    /// Calls `fn(Component&)` for each component in attach order, without copying; `fn` must
    /// not add or remove components.
    template <typename F>
    void ForEachComponent(F&& fn) const {
        for (const auto& c : components_) fn(*c);
    }

    /// Destroy() was called on this object itself (not on a parent) and the frame has not ended.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class Scene;
    friend class Transform;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
        for (auto* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void PropagateActivation(bool nowActive);
    /// Recomputes the cached hierarchy activity of this object and everything below it.
    void RefreshActiveInHierarchy();

    Scene& scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

/// The stages of Scene::Tick that other modules (physics, pointer input, render) plug into.
enum class FrameStage { Physics, Input, Render };

/// Game: a playing scene. Assets: the process-wide holder of loaded templates; it is never
/// ticked, never Scene::Current(), and nothing in it wakes.
enum class SceneKind { Game, Assets };

/// One scene: its objects, its clock, its task runner, tweens and random generator.
/// The game scene ticked or constructed last is Scene::Current(), which the static helpers of
/// the toolkit (singletons, delays) use.
class Scene {
public:
    explicit Scene(SceneKind kind = SceneKind::Game);
    SceneKind Kind() const { return kind_; }
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    /// False while the scene is only being edited: singletons then do not register.
    bool IsPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }

    /// The scene's name ("Main" for Assets/Scenes/Main.scene.json); set by whoever loads it.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// A new active object, under `parent` or at the root.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

    /// Marks for destruction at the end of the frame, children with it. Repeated calls are harmless.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys what was marked now (the frame does this itself at its end). Called from inside a
    /// frame, a component step or a destruction, it waits for the frame's own end instead: those
    /// still hold what it would free.
    void FlushDestroyed();

    /// While a batch is open, Awake and OnEnable of newly attached components wait until the
    /// batch closes, so a whole template can be built and wired before anything of it wakes.
    void BeginBatch();
    void EndBatch();

    const std::vector<GameObject*>& Roots() const { return roots_; }
    /// A root object (or a path below one) by name, active or not.
    GameObject* Find(std::string_view path) const;

    /// First component of type T on an active object, in creation order.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto p = dynamic_cast<T*>(c)) return p;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c->IsAlive()) continue;
            if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
            if (auto p = dynamic_cast<T*>(c)) out.push_back(p);
        }
        return out;
    }

    /// One frame, in the fixed order: clock, physics, input, start, update, tasks, tweens,
    /// late update, destruction, render.
    void Tick(float dt);

    /// Hooks for the modules that own a stage. One hook per stage; a new one replaces the old.
    /// Returns the hook's identity, for ClearStageHook.
    std::uint64_t SetStageHook(FrameStage stage, std::function<void()> hook);
    /// Clears the stage's hook only while it is still the one `id` names, so a module that was
    /// replaced cannot switch off its successor.
    void ClearStageHook(FrameStage stage, std::uint64_t id);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    TaskRunner& tasks() { return *tasks_; }
    TweenRunner& tweens() { return *tweens_; }
    Random& random() { return random_; }
    /// The input that feeds this scene's input stage (owned by whoever attached it), or nullptr.
    Input* input() const { return input_; }
    void SetInput(Input* input) { input_ = input; }
    /// Where this scene's audio sources play (owned by whoever attached it; it must outlive the
    /// scene's sources), or nullptr: sources then keep their state and nothing is heard.
    AudioOutput* audio() const { return audio_; }
    void SetAudio(AudioOutput* audio) { audio_ = audio; }

    /// Number of live objects, for tests and diagnostics.
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    /// Number of components held, those waiting for destruction included, for diagnostics.
    int ComponentCount() const { return static_cast<int>(components_.size()); }

    /// Where one singleton type keeps its registration in this scene (toolkit/super_singleton.hpp),
    /// so that every scene resolves its own managers. `slot` comes from NewSingletonSlot; the
    /// answer stays valid as long as the scene.
    struct SingletonSlot {
        std::shared_ptr<Lifeline> life;  // null: never registered
        void* object = nullptr;          // the registered component, as its own type
    };
    SingletonSlot& Singleton(std::size_t slot);
    /// A process-wide number for one singleton type.
    static std::size_t NewSingletonSlot();

private:
    friend class GameObject;
    friend class Component;

    void Register(Component* c);
    void Wake(Component* c);  // Awake (once) and OnEnable, if its object is active
    void RunDisable(Component* c);
    void Invoke(Component* c, void (Component::*step)(), const char* stepName);
    void DestroyNow(GameObject* o);
    void DestroyComponentNow(Component* c);
    void DestroyMarked();
    void FreeDestroyed();
    void RunStage(FrameStage stage);
    /// Steps 2 to 8 of the frame.
    void RunSteps();
    void RebuildStepLists();

    Clock clock_;
    Random random_;
    std::unique_ptr<TaskRunner> tasks_;
    std::unique_ptr<TweenRunner> tweens_;
    SceneKind kind_;
    Input* input_ = nullptr;
    AudioOutput* audio_ = nullptr;
    bool playing_ = true;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // ownership; creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order, live and waiting for destruction
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<Component*> batchWake_;
    int batchDepth_ = 0;
    int busy_ = 0;  // frame stages, component steps or a destruction running: no freeing now
    std::uint64_t nextCreation_ = 0;
    struct StageHook {
        std::function<void()> run;
        std::uint64_t id = 0;
    };
    StageHook hooks_[3];
    std::uint64_t nextHookId_ = 0;
    bool updateOrderDirty_ = true;
    std::vector<Component*> updateOrder_;
    // The components not started yet, those with an Update, and with a LateUpdate, in update
    // order.
    std::vector<Component*> startSteps_;
    std::vector<Component*> updateSteps_;
    std::vector<Component*> lateSteps_;
    // The outermost frame walks the lists themselves (they change only between its steps); a
    // frame ticked from inside a step walks copies and leaves the lists as they are.
    int stepDepth_ = 0;
    std::vector<std::unique_ptr<SingletonSlot>> singletons_;  // boxed: callers keep references
};

}  // namespace Platform
