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
/// none everywhere except Current(), which still reports that something was registered.
template <typename T>
class SuperSingleton : public Platform::Component {
public:
    /// The registered component; else the first active T of the current scene; else a new one on
    /// a new object named "<kTypeName>_AutoCreated". Nullptr only when there is no scene at all.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        Platform::Scene* scene = Platform::Scene::Current();
        if (!scene) return nullptr;
        _instance = scene->FindObjectOfType<T>();
        if (!_instance.Get()) {
            Platform::GameObject* object = scene->CreateObject(std::string(T::kTypeName) + "_AutoCreated");
            // Adding wakes the component, which registers it too.
            _instance = object->AddComponent<T>();
        }
        return _instance.Get();
    }

    /// The registration exactly as stored: may be unset, or set to a destroyed component
    /// (`IsSet()` true, `Get()` nullptr).
    static Platform::Ref<T> Current() { return _instance; }

    static bool HasInstance() { return _instance.Get() != nullptr; }

    /// The registered component when it is live; never searches, never creates.
    static T* TryGetInstance() { return _instance.Get(); }

    /// The creation step. Derived classes that override it call this first.
    void Awake() override { InitializeSingleton(); }

protected:
    /// The last one created wins; nothing is checked, warned about or destroyed.
    void InitializeSingleton() {
        if (!scene().IsPlaying()) return;
        _instance = static_cast<T*>(this);
    }

private:
    static inline Platform::Ref<T> _instance;
};

}  // namespace Velk::Tool
