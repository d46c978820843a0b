#pragma once
// Opens screens by type: the first opening makes and initialises the screen, later openings
// show the same screen again on top of its sorting layer.
#include "toolkit/sound_manager.hpp"
#include "toolkit/super_singleton.hpp"
#include "toolkit/ui_base.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Velk::Tool {

/// Identity of a screen type that needs only its declaration, so a layer below the screens can
/// open them by type.
using ScreenKey = const void*;
template <typename T>
ScreenKey ScreenKeyOf() {
    static const char tag = 0;
    return &tag;
}

class UIManager : public SuperSingleton<UIManager> {
public:
    static constexpr std::string_view kTypeName = "UIManager";

    /// Makes screen type T known; the screens layer calls it once per screen before the first
    /// frame. T must be default-constructible.
    template <typename T>
    static void RegisterScreen() {
        Register(
            ScreenKeyOf<T>(), [] { return std::unique_ptr<UIBase>(new T()); },
            [](UIBase* screen) -> void* { return static_cast<T*>(screen); });
    }

    /// Opens screen T on `sortingLayerName` above everything opened before; none when T is not
    /// registered or has no template address.
    template <typename T>
    T* OpenUI(std::shared_ptr<UIData> data, std::string_view sortingLayerName = "UI") {
        return static_cast<T*>(Downcast(ScreenKeyOf<T>(), OpenUI(ScreenKeyOf<T>(), std::move(data), sortingLayerName)));
    }
    template <typename T>
    T* OpenBackGroudUI(std::shared_ptr<UIData> data, std::string_view str) {
        return OpenUI<T>(std::move(data), str);
    }
    /// Closes screen T when it was ever opened (also when it is closed already).
    template <typename T>
    void CloseUI() {
        CloseUI(ScreenKeyOf<T>());
    }

    /// Every screen opened so far, keyed by template address, in order of first opening.
    const std::vector<std::pair<std::string, std::unique_ptr<UIBase>>>& uiDictionary() const { return uiDictionary_; }
    int UICount() const { return static_cast<int>(uiDictionary_.size()); }
    void CloseAllPanels();
    void PlayUISound();

    int currentSortOrder = 0;
    Platform::Ref<Platform::GameObject> uiContainer;
    AudioClipRef UI_AudioClip;

    void Update() override;

    UIBase* OpenUI(ScreenKey key, std::shared_ptr<UIData> data, std::string_view sortingLayerName);
    void CloseUI(ScreenKey key);

private:
    struct ScreenType {
        std::function<std::unique_ptr<UIBase>()> make;
        void* (*downcast)(UIBase*) = nullptr;
    };
    static std::vector<std::pair<ScreenKey, ScreenType>>& Types();
    static void Register(ScreenKey key, std::function<std::unique_ptr<UIBase>()> make, void* (*downcast)(UIBase*));
    static void* Downcast(ScreenKey key, UIBase* screen);
    static const ScreenType* Find(ScreenKey key);

    UIBase* Known(const std::string& path) const;
    void UpdateCanvasOrder(UIBase& screen, std::string_view sortingLayerName);
    Platform::GameObject* Instantiate(const std::string& path);

    std::vector<std::pair<std::string, std::unique_ptr<UIBase>>> uiDictionary_;
};

}  // namespace Velk::Tool
