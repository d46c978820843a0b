/*
 * Binds a screen to its template instance, shows or hides that instance and searches it for
 * objects by name. The instance is held by reference and looked up at each use, so Open and Close
 * still set IsOpen when it is gone.
 */
#include "toolkit/ui_base.hpp"

namespace Velk::Tool {

namespace {
// Depth-first search that skips an inactive object with its whole subtree, so a hidden screen
// yields nothing, not even its root.
Platform::GameObject* FindActive(Platform::GameObject* at, std::string_view name) {
    if (!at->activeInHierarchy()) return nullptr;
    if (at->name == name) return at;
    for (Platform::GameObject* child : at->Children())
        if (Platform::GameObject* found = FindActive(child, name)) return found;
    return nullptr;
}
}  // namespace

void UIBase::Open() {
    if (Platform::GameObject* object = uiObject_.Get()) object->SetActive(true);
    IsOpen = true;
}

void UIBase::Init(Platform::GameObject* uiObject) {
    uiObject_ = uiObject;
    if (!uiObject) return;
    uiName_ = uiObject->name;
    sceneName_ = uiObject->scene().Name();
    // Keeps the text after the last slash: "ui/Shop" would name the instance "Shop".
    const std::size_t slash = PrefabsPath.rfind('/');
    uiObject->name = slash == std::string::npos ? PrefabsPath : PrefabsPath.substr(slash + 1);
}

void UIBase::Update() {}

void UIBase::Close() {
    if (Platform::GameObject* object = uiObject_.Get()) object->SetActive(false);
    IsOpen = false;
}

Platform::GameObject* UIBase::GetObject(std::string_view name) const {
    Platform::GameObject* root = uiObject_.Get();
    return root ? FindActive(root, name) : nullptr;
}

}  // namespace Velk::Tool
