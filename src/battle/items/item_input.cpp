// The item's pointer side: press, drag and release, the tooltip and the purchase, fly-back,
// placement and sale of a release.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/items/show_item_desc_ui_data.hpp"
#include "battle/items/show_str_item_ability.hpp"
#include "battle/store_link.hpp"
#include "platform/core/log.hpp"
#include "platform/input/haptics.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "toolkit/camera_manager.hpp"
#include "toolkit/ui_manager.hpp"

#include <memory>

namespace Velk::Engine {

namespace {
constexpr float kLift = 2.0f;
constexpr float kLiftSeconds = 0.15f;
constexpr float kFlyBackSeconds = 0.2f;
constexpr float kHeldZ = 3.0f;
// A release within this share of a cell from the press point is a tap.
constexpr float kTapReach = 0.25f;

void KillWithCompletion(Platform::TweenHandle& tween) {
    if (tween.IsActive() && tween.IsPlaying()) tween.Kill(true);
    tween = {};
}
}  // namespace

bool Item::InStorePhase() {
    BattleStateHolder* battle = battleState_.Get(scene());
    return battle && battle->currentBattleState == BattleState::Store;
}

Character* Item::PlayerCharacter() {
    Inventory* grid = PlayerInventory();
    CharacterHandleInventory* owner = grid ? grid->Owner.Get() : nullptr;
    return owner ? owner->Owner_Character.Get() : nullptr;
}

void Item::OpenUI() {
    auto data = std::make_shared<ShowItemDescUIData>();
    data->_Item = this;
    if (const ShowStrItemAbility* text = _ShowStrItemAbility.Get()) data->str = text->GetPropertiesString();
    if (auto* ui = Velk::Tool::UIManager::Instance()) ui->OpenUI<ShowItemDescUI>(data, "UI");
}

void Item::CloseUI() {
    if (auto* ui = Velk::Tool::UIManager::Instance()) ui->CloseUI<ShowItemDescUI>();
}

void Item::OnMouseDown(const Platform::PointerEvent& event) {
    if (Up_Tween.IsActive() && Up_Tween.IsPlaying()) Up_Tween.Kill(false);
    Platform::Haptics::LightImpact();
    KillWithCompletion(rotateTween);
    OpenUI();
    if (!InStorePhase()) return;

    pressIsTap_ = true;
    if (const auto at = PointerWorld(event.position)) pressPoint_ = *at;

    // A fly-back or snap still running would pull the item away from the pointer, and finish
    // on the shelf or in a cell after the item has been put somewhere else.
    if (MoveTween.IsActive()) MoveTween.Kill(false);
    MoveTween = {};

    Up_int = 0;
    Platform::Ref<Item> self = this;
    Up_Tween = Platform::Tweens::Float(
        scene(), Life(), [self] { return self.Get() ? self->Up_int : 0.f; },
        [self](float v) {
            if (Item* item = self.Get()) item->Up_int = v;
        },
        kLift, kLiftSeconds);

    // The tools lying on a bag leave the grid before the bag, and ride along as its children.
    OtherItem_List.clear();
    if (Inventory* grid = PlayerInventory()) OtherItem_List = grid->FindToolItemsForBackPackItem(*this);
    for (const auto& ref : OtherItem_List) {
        Item* tool = ref.Get();
        if (!tool) continue;
        tool->ChangeState(ItemState::Drag);
        tool->KillMoveTween();
        tool->gameObject().SetParent(&gameObject(), true);
    }

    InputStateHolder* input = inputState_.Get(scene());
    if (input) input->currentItem = this;
    ChangeState(ItemState::Drag);
    if (input)
        input->SetCurrentState(_ItemType == ItemType::Tool ? InputState::DraggingToolItem
                                                           : InputState::DraggingBackpackItem);
}

void Item::OnMouseDrag(const Platform::PointerEvent& event) {
    if (!InStorePhase()) return;
    TrackTap(event.position);
    if (event.pointerId == Platform::PointerEvent::kMouse) HandleEditorInput();
    else HandleTouchInput();
}

std::optional<Platform::Vec3> Item::PointerWorld(Platform::Vec2 logical) const {
    Velk::Tool::CameraManager* cameras = Velk::Tool::CameraManager::Instance();
    Platform::Camera* camera = cameras ? cameras->Main_Camera.Get() : nullptr;
    if (!camera) return std::nullopt;
    return camera->ScreenPointToWorld(Platform::Camera::ToScreenPoint(logical));
}

void Item::TrackTap(Platform::Vec2 logical) {
    if (!pressIsTap_) return;
    const auto at = PointerWorld(logical);
    if (!at) return;
    const float dx = at->x - pressPoint_.x, dy = at->y - pressPoint_.y;
    const float reach = CellSize * kTapReach;
    if (dx * dx + dy * dy > reach * reach) pressIsTap_ = false;
}

void Item::FollowPointer(Platform::Vec2 logical) {
    // Held still, the item stays where it lies; the lift shows once it is really dragged.
    if (pressIsTap_) return;
    const auto world = PointerWorld(logical);
    if (!world) {
        Platform::Log::Warning("Item: no main camera; {} stays where it is", gameObject().name);
        return;
    }
    transform().SetPosition({world->x, world->y + Up_int, kHeldZ});
}

void Item::HandleTouchInput() {
    const Platform::Input* input = Platform::Input::Of(scene());
    if (!input || input->touchCount() == 0) return;
    FollowPointer(input->GetTouch(0).position);
    for (int i = 1; i < input->touchCount(); ++i) {
        if (input->GetTouch(i).phase != Platform::TouchPhase::Began) continue;
        pressIsTap_ = false;  // a turned item is put down where it is, turned
        RotateObject(true);
        Platform::Haptics::LightImpact();
        break;
    }
}

void Item::HandleEditorInput() {
    const Platform::Input* input = Platform::Input::Of(scene());
    if (!input) return;
    if (input->GetMouseButton(0)) FollowPointer(input->mousePosition());
    if (input->GetMouseButtonDown(1)) {
        pressIsTap_ = false;
        RotateObject(true);
    }
}

bool Item::BuyOrFlyBack(StoreLink* store, bool tap) {
    Character* player = PlayerCharacter();
    const bool bought =
        !tap && store && player && !isLeaving && transform().Position().x < store->BuyLineX() && price <= player->Money;
    if (bought) {
        player->AddMoney(-price);
        store->RemoveStoreItem(*this);
        isStore = false;
        BuySuccess();
        if (ItemColor == 7) store->RefreshStoreItems();
        BuySucceful.Raise();
        return true;
    }
    MoveTween = Platform::Tweens::Move(transform(), storePos, kFlyBackSeconds);
    ChangeState(ItemState::Store);
    if (InputStateHolder* input = inputState_.Get(scene())) {
        input->SetCurrentState(InputState::None);
        input->currentItem.Reset();
    }
    return false;
}

void Item::OnMouseUp(const Platform::PointerEvent& event) {
    KillWithCompletion(rotateTween);
    CloseUI();
    Platform::Haptics::LightImpact();
    if (!InStorePhase()) return;

    // A tap puts the item down where it lies, which is where it was pressed: the same cell and
    // turn, its carried tools with it, or an offer back on the shelf.
    TrackTap(event.position);
    const bool tap = pressIsTap_;
    pressIsTap_ = false;
    StoreLink* store = store_.Get(scene());
    if (isStore && !BuyOrFlyBack(store, tap)) return;

    // The bag first, so its tools find its cells enabled where they still lie over it.
    AddItemToInventory();
    const auto carried = OtherItem_List;
    for (const auto& ref : carried) {
        Item* tool = ref.Get();
        if (!tool) continue;
        tool->gameObject().SetParent(nullptr, true);
        tool->AddItemToInventory();
    }
    OtherItem_List.clear();

    // Where it was let go, before the snap moves it; a tap sells nothing.
    if (!tap && store && store->IsWithinArea(transform().Position())) store->sell(*this);
    if (InputStateHolder* input = inputState_.Get(scene())) input->currentItem.Reset();
}

}  // namespace Velk::Engine
