#include "toolkit/ui_manager.hpp"

#include "platform/assets/assets.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

namespace Velk::Tool {

PLATFORM_COMPONENT(UIManager, "UIManager");

std::vector<UIManager::ScreenType>& UIManager::Types() {
    static std::vector<ScreenType> types;
    return types;
}

void UIManager::Register(ScreenKey key, std::string name, std::function<std::unique_ptr<UIBase>()> make,
                         void* (*downcast)(UIBase*)) {
    // The address is fixed by the screen's constructor, so one screen made now tells it for good.
    std::string path = make()->PrefabsPath;
    ScreenType entry{key, std::move(name), std::move(path), std::move(make), downcast};
    for (ScreenType& type : Types())
        if (type.key == key) {
            type = std::move(entry);
            return;
        }
    Types().push_back(std::move(entry));
}

const UIManager::ScreenType* UIManager::Find(ScreenKey key) {
    for (const ScreenType& type : Types())
        if (type.key == key) return &type;
    return nullptr;
}

void* UIManager::Downcast(ScreenKey key, UIBase* screen) {
    const ScreenType* type = Find(key);
    return screen && type ? type->downcast(screen) : nullptr;
}

UIBase* UIManager::Known(const std::string& path) const {
    for (const auto& [p, screen] : uiDictionary_)
        if (p == path) return screen.get();
    return nullptr;
}

UIBase* UIManager::OpenUI(ScreenKey key, std::shared_ptr<UIData> data, std::string_view sortingLayerName) {
    if (!uiContainer.Get()) uiContainer = scene().CreateObject("UI");
    const ScreenType* type = Find(key);
    if (!type) {
        Platform::Log::Error("UIManager: screen type is not registered");
        return nullptr;
    }
    const std::string& path = type->PrefabsPath;
    if (path.empty()) {
        Platform::Log::Error("Prefabs path cannot be null or empty.");
        return nullptr;
    }
    if (UIBase* screen = Known(path)) {
        UpdateCanvasOrder(*screen, sortingLayerName);
        screen->UIData = std::move(data);
        screen->Open();
        return screen;
    }
    std::unique_ptr<UIBase> fresh = type->make();
    Platform::GameObject* instance = Instantiate(path);
    UpdateCanvasOrder(*fresh, sortingLayerName);
    fresh->Init(instance);
    fresh->UIData = std::move(data);
    fresh->Open();
    uiDictionary_.emplace_back(path, std::move(fresh));
    return uiDictionary_.back().second.get();
}

void UIManager::CloseUI(ScreenKey key) {
    const ScreenType* type = Find(key);
    if (!type) return;
    if (UIBase* screen = Known(type->PrefabsPath)) screen->Close();
}

void UIManager::CloseAllPanels() {
    for (auto& [path, screen] : uiDictionary_) screen->Close();
}

void UIManager::PlayUISound() {
    if (UI_AudioClip) SoundManager::Instance()->PlaySound(SoundManagerTracks::UI, UI_AudioClip, false, 1);
}

void UIManager::Update() {
    // By index: a screen opened from an update joins the list and gets its step next frame.
    const std::size_t known = uiDictionary_.size();
    for (std::size_t i = 0; i < known; ++i) {
        UIBase& screen = *uiDictionary_[i].second;
        if (screen.IsOpen) screen.Update();
    }
}

void UIManager::UpdateCanvasOrder(UIBase& screen, std::string_view sortingLayerName) {
    ++currentSortOrder;
    screen.SortingOrder = currentSortOrder;
    screen.SortingLayerName = std::string(sortingLayerName);
}

Platform::GameObject* UIManager::Instantiate(const std::string& path) {
    if (const Platform::GameObject* prefab = Platform::Assets::LoadTemplate(path))
        if (Platform::GameObject* instance = Platform::Assets::Instantiate(*prefab, scene(), uiContainer.Get()))
            return instance;
    // The load logged what is missing; the screen still opens, on an empty instance.
    return scene().CreateObject(path, uiContainer.Get());
}

}  // namespace Velk::Tool
