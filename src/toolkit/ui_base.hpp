#pragma once
// The screen base: a plain object that drives one instance of a screen template.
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
    /// Where the manager placed the screen at its latest opening.
    std::string SortingLayerName;
    int SortingOrder = 0;

    const std::string& UIName() const { return uiName_; }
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

    template <typename T>
    T* GetOrAddComponent(std::string_view name) const {
        Platform::GameObject* object = GetObject(name);
        if (!object) return nullptr;
        if (T* existing = object->GetComponent<T>()) return existing;
        return object->AddComponent<T>();
    }

private:
    std::string uiName_;
    std::string sceneName_;
    Platform::Ref<Platform::GameObject> uiObject_;
};

}  // namespace Velk::Tool
