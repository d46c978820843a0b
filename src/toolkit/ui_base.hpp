#pragma once
// The screen base: a plain object that drives one instance of a screen template.
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace Velk::Tool {

/// What a caller hands a screen when it opens it; screens cast it to their own kind.
class UIData {
public:
    virtual ~UIData() = default;
};

/// Base of every screen. Made by UIManager, which keeps it for the rest of the run; a screen is
/// hidden and shown again, never destroyed. Overrides call the base operation first.
class UIBase {
public:
    virtual ~UIBase() = default;

    /// The template's asset address, set by each screen's constructor; also its key in UIManager.
    std::string PrefabsPath;
    bool IsOpen = false;
    /// The data of the latest opening; none when the caller passed none.
    std::shared_ptr<Velk::Tool::UIData> UIData;

    /// The name the template instance had when the screen was initialised.
    const std::string& UIName() const { return uiName_; }
    /// The scene that was active when the screen was initialised.
    const std::string& SceneName() const { return sceneName_; }
    Platform::GameObject* UIObject() const { return uiObject_.Get(); }

    virtual void Open();
    /// Binds the screen to its template instance; called once, at the first opening.
    virtual void Init(Platform::GameObject* uiObject);
    /// Per-frame step while open.
    virtual void Update();
    virtual void Close();

    /// The first object named `name` among UIObject and its active descendants (root first,
    /// then in hierarchy order); none when there is none.
    Platform::GameObject* GetObject(std::string_view name) const;

    /// The T on the object `name`, added now when it has none (its creation step runs at once);
    /// none, with a warning naming the child and the screen, when there is no such object.
    template <typename T>
    T* GetOrAddComponent(std::string_view name) const {
        Platform::GameObject* object = GetObject(name);
        if (!object) {
            Platform::Log::Warning("{}: no active child \"{}\"; the screen goes on without it", PrefabsPath, name);
            return nullptr;
        }
        if (T* existing = object->GetComponent<T>()) return existing;
        return object->AddComponent<T>();
    }

private:
    std::string uiName_;
    std::string sceneName_;
    Platform::Ref<Platform::GameObject> uiObject_;
};

}  // namespace Velk::Tool
