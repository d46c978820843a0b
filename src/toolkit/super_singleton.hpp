#pragma once
// Base of every scene component the game expects exactly one of.
#include "platform/core/scene.hpp"

#include <string>
#include <string_view>

namespace Velk::Tool {

/// CRTP base: `class UIManager : public SuperSingleton<UIManager>`. T must declare
/// `static constexpr std::string_view kTypeName` (its short type name, used for the object that
/// Instance() creates when the scene holds none).
///
/// The registration is a checked handle: once the registered component is destroyed it reads as
/// none everywhere except Current(), which still reports that something was registered. Each scene
/// keeps its own registration; the static calls answer for Scene::Current() (the scene ticking
/// now, else the one ticked or made last), so two scenes stepped in turn never see each other's.
template <typename T>
class SuperSingleton : public Platform::Component {
public:
    /// The registered component; else the first active T of the current scene; else a new one on
    /// a new object named "<kTypeName>_AutoCreated". Nullptr only when there is no scene at all.
    static T* Instance() {
        Platform::Scene* scene = Platform::Scene::Current();
        if (!scene) return nullptr;
        if (T* live = Registered(*scene).Get()) return live;
        T* found = scene->FindObjectOfType<T>();
        if (!found) {
            Platform::GameObject* object = scene->CreateObject(std::string(T::kTypeName) + "_AutoCreated");
            // Adding wakes the component, which registers it too.
            found = object->AddComponent<T>();
        }
        Register(*scene, found);
        return Registered(*scene).Get();
    }

    /// The registration exactly as stored: may be unset, or set to a destroyed component
    /// (`IsSet()` true, `Get()` nullptr).
    static Platform::Ref<T> Current() {
        Platform::Scene* scene = Platform::Scene::Current();
        return scene ? Registered(*scene) : Platform::Ref<T>();
    }

    static bool HasInstance() { return TryGetInstance() != nullptr; }

    /// The registered component when it is live; never searches, never creates.
    static T* TryGetInstance() {
        Platform::Scene* scene = Platform::Scene::Current();
        return scene ? Registered(*scene).Get() : nullptr;
    }

    /// The creation step. Derived classes that override it call this first.
    void Awake() override { InitializeSingleton(); }

protected:
    /// The last one created wins; nothing is checked, warned about or destroyed.
    void InitializeSingleton() {
        if (!scene().IsPlaying()) return;
        Register(scene(), static_cast<T*>(this));
    }

private:
    static std::size_t Slot() {
        static const std::size_t slot = Platform::Scene::NewSingletonSlot();
        return slot;
    }
    static Platform::Ref<T> Registered(Platform::Scene& scene) {
        const Platform::Scene::SingletonSlot& s = scene.Singleton(Slot());
        return Platform::Ref<T>(s.life, static_cast<T*>(s.object));
    }
    static void Register(Platform::Scene& scene, T* component) {
        Platform::Scene::SingletonSlot& s = scene.Singleton(Slot());
        s.life = component ? component->Life() : nullptr;
        s.object = component;
    }
};

}  // namespace Velk::Tool
