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

namespace Platform {
class Camera;
class Canvas;
}  // namespace Platform

namespace Velk::Tool {

/// Identity of a screen type that needs only its declaration, so a layer below the screens can
/// open them by type.
using ScreenKey = const void*;
template <typename T>
ScreenKey ScreenKeyOf() {
    static const char tag = 0;
    return &tag;
}

/// Screens live as long as their manager: they are never closed for good, only hidden.
class UIManager : public SuperSingleton<UIManager> {
public:
    static constexpr std::string_view kTypeName = "UIManager";

    /// A screen type known to every UIManager: its name, its template address (read once, from a
    /// screen made at registration) and how to make one.
    struct ScreenType {
        ScreenKey key = nullptr;
        std::string name;
        std::string PrefabsPath;
        std::function<std::unique_ptr<UIBase>()> make;
        /// The screen as the registered type; none for a screen registered in place of another.
        void* (*downcast)(UIBase*) = nullptr;
    };

    /// Makes screen type T known; REGISTER_SCREEN does it where the screen is defined. T must be
    /// default-constructible. Registering a type again replaces its entry.
    template <typename T>
    static bool RegisterScreen(std::string name) {
        Register(
            ScreenKeyOf<T>(), std::move(name), [] { return std::unique_ptr<UIBase>(new T()); },
            [](UIBase* screen) -> void* { return static_cast<T*>(screen); });
        return true;
    }
    /// Makes the screens `make` builds open wherever screen type `Key` is asked for; `Key` needs
    /// only its declaration. Tests put stand-ins of their own in place of screens their program
    /// does not link. OpenUI<Key> answers none for such a screen, since it is no `Key`.
    template <typename Key>
    static bool RegisterScreenAs(std::string name, std::function<std::unique_ptr<UIBase>()> make) {
        Register(ScreenKeyOf<Key>(), std::move(name), std::move(make), nullptr);
        return true;
    }
    /// Every registered screen type, in order of registration.
    static const std::vector<ScreenType>& RegisteredScreens() { return Types(); }

    /// Opens screen T on `sortingLayerName` above everything opened before; none when T is not
    /// registered, has no template address or its template does not load.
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
    /// Screen T was opened and is open now.
    template <typename T>
    bool IsOpen() const {
        return IsOpen(ScreenKeyOf<T>());
    }
    /// A named object of screen T (UIBase::GetObject), or none when T was never opened.
    template <typename T>
    Platform::GameObject* GetScreenObject(std::string_view name) const {
        return GetScreenObject(ScreenKeyOf<T>(), name);
    }

    /// Every screen opened so far, keyed by template address, in order of first opening.
    const std::vector<std::pair<std::string, std::unique_ptr<UIBase>>>& uiDictionary() const { return uiDictionary_; }
    int UICount() const { return static_cast<int>(uiDictionary_.size()); }
    void CloseAllPanels();
    void Init(Platform::Camera* camera);
    /// The canvas takes uiCamera, the next sort order and the layer.
    void UpdateCanvasOrder(Platform::Canvas& canvas, std::string_view sortingLayerName);
    /// The click of every touch button.
    void PlayUISound();

    /// Grows by one at every opening; never reset.
    int currentSortOrder = 0;
    Platform::Ref<Platform::GameObject> uiContainer;
    Platform::Ref<Platform::Camera> uiCamera;
    AudioClipRef UI_AudioClip;

    void Update() override;

    UIBase* OpenUI(ScreenKey key, std::shared_ptr<UIData> data, std::string_view sortingLayerName);
    void CloseUI(ScreenKey key);
    Platform::GameObject* GetScreenObject(ScreenKey key, std::string_view name) const;
    bool IsOpen(ScreenKey key) const;

private:
    static std::vector<ScreenType>& Types();
    static void Register(ScreenKey key, std::string name, std::function<std::unique_ptr<UIBase>()> make,
                         void* (*downcast)(UIBase*));
    static void* Downcast(ScreenKey key, UIBase* screen);
    static const ScreenType* Find(ScreenKey key);

    UIBase* Known(const std::string& path) const;
    void Order(UIBase& screen, Platform::GameObject* instance, std::string_view sortingLayerName);

    std::vector<std::pair<std::string, std::unique_ptr<UIBase>>> uiDictionary_;
    /// Screens inside their first Init and Open, not yet stored.
    std::vector<std::pair<std::string, UIBase*>> opening_;
    bool warnedNoCamera_ = false;
    bool warnedNoClip_ = false;
};

}  // namespace Velk::Tool

#define VELK_SCREEN_CAT2(a, b) a##b
#define VELK_SCREEN_CAT(a, b) VELK_SCREEN_CAT2(a, b)

/// Registers screen type `Type` with UIManager at static initialisation; use at namespace scope of
/// the screen's .cpp, like PLATFORM_COMPONENT. Every program that links the screen has it.
#define REGISTER_SCREEN(Type)                                                                \
    [[maybe_unused]] static const bool VELK_SCREEN_CAT(velkRegisteredScreen_, __COUNTER__) = \
        ::Velk::Tool::UIManager::RegisterScreen<Type>(#Type)
