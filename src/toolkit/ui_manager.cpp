/*
 * Turns a request for a screen type into a shown screen, using one program-wide table of types and
 * a per-manager list of the screens made so far. OpenUI looks up the type, then either shows the
 * stored screen for that template address again or instantiates the template, makes a screen,
 * initialises, opens and stores it. Both paths go through Order before Open, so the canvas is
 * already sorted when the screen appears. Closing calls the screen's Close and keeps it stored,
 * while Update steps those that are open.
 */
#include "toolkit/ui_manager.hpp"

#include "platform/assets/assets.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

#include <algorithm>

namespace Velk::Tool {

PLATFORM_COMPONENT(UIManager, "UIManager", Field("uiCamera", &UIManager::uiCamera),
                   Field("UI_AudioClip", &UIManager::UI_AudioClip));

// A function-local static is built on first use, so registrations run at static initialisation
// find it ready in whatever order the source files are initialised.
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
            // Replaced in place, so the type keeps its position in the order of registration.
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
    return screen && type && type->downcast ? type->downcast(screen) : nullptr;
}

UIBase* UIManager::Known(const std::string& path) const {
    for (const auto& [p, screen] : uiDictionary_)
        if (p == path) return screen.get();
    return nullptr;
}

UIBase* UIManager::OpenUI(ScreenKey key, std::shared_ptr<UIData> data, std::string_view sortingLayerName) {
    // Checked at every opening, so an empty reference is filled when first needed. This precedes
    // the type lookup, so even an unregistered key leaves a container behind.
    if (!uiContainer.Get()) uiContainer = scene().CreateObject("UI");
    if (!uiCamera.Get()) uiCamera = Platform::Camera::Main(scene());
    const ScreenType* type = Find(key);
    if (!type) {
        // A screen this program does not link: the game goes on without it.
        Platform::Log::Warning("UIManager: screen type is not registered; nothing opens");
        return nullptr;
    }
    const std::string& path = type->PrefabsPath;
    if (path.empty()) {
        Platform::Log::Error("Prefabs path cannot be null or empty.");
        return nullptr;
    }
    if (UIBase* screen = Known(path)) {
        // Showing a stored screen takes a fresh sort order as well, so one that is already open
        // moves to the top of its layer.
        Order(*screen, screen->UIObject(), sortingLayerName);
        screen->UIData = std::move(data);
        screen->Open();
        return screen;
    }
    for (const auto& [p, screen] : opening_)
        if (p == path) {
            // A second instance would be made and the first lost; the first opening goes on.
            Platform::Log::Warning("{}: opened again from its own first opening; ignored", path);
            return screen;
        }

    const Platform::GameObject* prefab = Platform::Assets::LoadTemplate(path);
    Platform::GameObject* instance =
        prefab ? Platform::Assets::Instantiate(*prefab, scene(), uiContainer.Get()) : nullptr;
    if (!instance) {
        // Nothing is stored, so a later opening tries again.
        Platform::Log::Error("{}: the screen's template did not load; the screen does not open", path);
        return nullptr;
    }
    std::unique_ptr<UIBase> fresh = type->make();
    Order(*fresh, instance, sortingLayerName);
    opening_.emplace_back(path, fresh.get());
    // A screen that throws here is still stored and returned: the failure is logged, and later
    // openings reuse this instance without calling Init again.
    try {
        // Init runs before the data is assigned, so an override of Init cannot count on UIData;
        // Open can.
        fresh->Init(instance);
        fresh->UIData = std::move(data);
        fresh->Open();
    } catch (...) {
        Platform::Log::Failure(path + ": opening");
    }
    std::erase_if(opening_, [&](const auto& o) { return o.second == fresh.get(); });
    // Stored last, so a screen opened from within this one's Init or Open comes earlier in the
    // list.
    uiDictionary_.emplace_back(path, std::move(fresh));
    return uiDictionary_.back().second.get();
}

void UIManager::Order(UIBase& screen, Platform::GameObject* instance, std::string_view sortingLayerName) {
    Platform::Canvas* canvas = instance ? instance->GetComponent<Platform::Canvas>() : nullptr;
    if (!canvas) {
        Platform::Log::Warning("{}: the screen's root has no canvas; it opens without ordering", screen.PrefabsPath);
        return;
    }
    UpdateCanvasOrder(*canvas, sortingLayerName);
}

void UIManager::UpdateCanvasOrder(Platform::Canvas& canvas, std::string_view sortingLayerName) {
    if (!uiCamera.Get() && !warnedNoCamera_) {
        Platform::Log::Warning("UIManager: no camera for the screens; their canvases keep the main camera");
        warnedNoCamera_ = true;
    }
    canvas.worldCamera = uiCamera;
    // One counter serves all layers and is raised before use: from the default 0 the first canvas
    // gets 1, the next 2. A screen without a canvas does not use up a number.
    ++currentSortOrder;
    canvas.sortingOrder = currentSortOrder;
    canvas.sortingLayerName = std::string(sortingLayerName);
}

void UIManager::CloseUI(ScreenKey key) {
    const ScreenType* type = Find(key);
    if (!type) return;
    // A screen still inside its first opening is not known yet, so closing it from its own Init or
    // Open does nothing here, and IsOpen answers false for it.
    if (UIBase* screen = Known(type->PrefabsPath)) screen->Close();
}

Platform::GameObject* UIManager::GetScreenObject(ScreenKey key, std::string_view name) const {
    const ScreenType* type = Find(key);
    UIBase* screen = type ? Known(type->PrefabsPath) : nullptr;
    return screen ? screen->GetObject(name) : nullptr;
}

bool UIManager::IsOpen(ScreenKey key) const {
    const ScreenType* type = Find(key);
    const UIBase* screen = type ? Known(type->PrefabsPath) : nullptr;
    return screen && screen->IsOpen;
}

void UIManager::CloseAllPanels() {
    for (auto& [path, screen] : uiDictionary_) screen->Close();
}

void UIManager::Init(Platform::Camera* camera) { uiCamera = camera; }

void UIManager::PlayUISound() {
    if (!UI_AudioClip) {
        if (!warnedNoClip_) Platform::Log::Warning("UIManager: no UI_AudioClip; buttons click silently");
        warnedNoClip_ = true;
        return;
    }
    SoundManager::Instance()->PlaySound(SoundManagerTracks::UI, UI_AudioClip, false, 1);
}

void UIManager::Update() {
    // Screens are only ever appended: one opened from a step lands past `count` and steps from the
    // next frame. By index, since an append may move the list.
    const std::size_t count = uiDictionary_.size();
    for (std::size_t i = 0; i < count; ++i) {
        UIBase* screen = uiDictionary_[i].second.get();
        // Read when the screen's turn comes, so one closed by an earlier screen's step is skipped
        // in this same frame.
        if (!screen->IsOpen) continue;
        // Caught per screen, so one that throws does not keep the others from stepping.
        try {
            screen->Update();
        } catch (...) {
            Platform::Log::Failure(screen->PrefabsPath + ": update");
        }
    }
}

}  // namespace Velk::Tool
