/*
 * Runs the shop: it stocks the shelf, prices the offers, buys back items dragged into the sell
 * area and gives the clerk his lines. A refresh clears the shelf, draws item ids by colour from
 * the item table, creates the items and hands them to MakeOffer, which lists them in storeItems.
 * That list decides what counts as an offer and what closing the shop destroys, so an item that
 * changes hands has to leave it. Selling is driven by Update and the input manager's drag state,
 * and the clerk's text follows changes of that same state.
 */
#include "game/store_manager.hpp"

#include "battle/fighter/character.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item_factory.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "config/tables.hpp"
#include "game/battle_manager.hpp"
#include "game/game_manager.hpp"
#include "game/input_manager.hpp"
#include "game/single_price_ctr.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/body.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/ui_text.hpp"
#include "toolkit/super_object_pooler.hpp"

#include <limits>
#include <algorithm>
#include <exception>

namespace Velk::Engine {

PLATFORM_COMPONENT(StoreManager, "StoreManager",
                   Field("itemQualityProbabilities", &StoreManager::itemQualityProbabilities),
                   Field("BuyNode", &StoreManager::BuyNode), Field("storeNOde", &StoreManager::storeNOde),
                   Field("itemSize", &StoreManager::itemSize), Field("spacing", &StoreManager::spacing),
                   Field("Model", &StoreManager::Model), Field("_Text", &StoreManager::_Text),
                   Field("RefreshCost", &StoreManager::RefreshCost),
                   Field("SinglePrice_SuperObjectPooler", &StoreManager::SinglePrice_SuperObjectPooler),
                   Field("centerObject", &StoreManager::centerObject), Field("areaSize", &StoreManager::areaSize),
                   Field("StrBG", &StoreManager::StrBG));

namespace {

constexpr int kOffers = 3;
constexpr int kStarterColor = 7;
constexpr int kFallbackItemID = 1;
constexpr float kGrowSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.5f;
constexpr Platform::Vec3 kLeaveBy{10, 3, 0};

bool Dragging(InputState state) {
    return state == InputState::DraggingBackpackItem || state == InputState::DraggingToolItem;
}

}  // namespace

void StoreManager::Awake() {
    SuperSingleton::Awake();
    PlaceStoreNode();
}

void StoreManager::PlaceStoreNode() {
    Platform::GameObject* anchor = storeNOde.Get();
    if (!anchor) return;
    const Platform::Camera* camera = Platform::Camera::Main(scene());
    if (!camera) {
        Platform::Log::Warning("StoreManager: no main camera; the offer anchor stays where it is");
        return;
    }
    // Logical pixels run y down, so the top-right corner is (width, 0).
    const Platform::Vec3 corner = camera->ScreenToWorldPoint({float(Platform::kLogicalWidth), 0.f});
    const Platform::Vec3 own = anchor->transform().Position();
    // The anchor sits two item widths left of the corner and three item heights below it: with a
    // corner at (9, 5) and items of 2 by 2 it lands at (5, -1). Its own z is kept.
    anchor->transform().SetPosition({corner.x - 2 * itemSize.x, corner.y - 3 * itemSize.y, own.z});
}

void StoreManager::Start() {
    if (InputManager* input = InputManager::Instance()) input->OnStateChange.Add(*this, [this] { SetText(); });
}

Character* StoreManager::Player() const {
    BattleManager* battle = BattleManager::Instance();
    Character* player = battle ? battle->Player_Character.Get() : nullptr;
    if (!player) Platform::Log::Warning("StoreManager: there is no player's fighter");
    return player;
}

Platform::Vec3 StoreManager::StorePlace(int i) const {
    const Platform::GameObject* anchor = storeNOde.Get();
    const Platform::Vec3 origin = anchor ? anchor->transform().Position() : transform().Position();
    // Offers run to the left from the anchor. With a width of 2 and a spacing of 0.5, offer 2 lies
    // 5 units left of it. The division i / 3 is an integer one and gives 0 for offers 0 to 2, so
    // they share one row.
    return origin - Platform::Vec3{(itemSize.x + spacing.x) * float(i), (itemSize.y + spacing.y) * float(i / 3), 0};
}

// ---------------------------------------------------------------- opening, closing, refreshes

void StoreManager::OpenStore() {
    const GameManager* game = GameManager::Instance();
    // The first round stocks distinct items of the starter colour; later rounds draw a quality for
    // each offer. Neither costs money, as only CostRefresh charges.
    if (game && game->currentRound == 1) RefreshStoreItemsByQuality(kStarterColor);
    else RefreshStoreItems();
    // Has to follow the refresh, which sets a line of its own that this greeting replaces.
    SetText("童叟无欺。");
    if (Platform::GameObject* model = Model.Get()) model->SetActive(true);
}

void StoreManager::CloseStore() {
    if (Velk::Tool::SuperObjectPooler* tags = SinglePrice_SuperObjectPooler.Get()) tags->DestoryAll();
    if (Platform::GameObject* model = Model.Get()) model->SetActive(false);
    // The list is emptied before the items are touched, so IsOffer already says no to them while
    // they change state. The clear() is needed because a moved-from vector has no guaranteed
    // content.
    const auto offers = std::move(storeItems);
    storeItems.clear();
    for (const auto& ref : offers)
        if (Item* item = ref.Get()) {
            StopOffering(*item);
            scene().Destroy(&item->gameObject());
        }
}

void StoreManager::CostRefresh() {
    Character* player = Player();
    // Having exactly the cost is enough: with a cost of 5, a player with 5 refreshes and ends at
    // 0, while one with 4 is turned away. A missing player is refused in the same way.
    if (!player || player->Money < RefreshCost) {
        SetText("呵呵");
        return;
    }
    player->AddMoney(-RefreshCost);
    RefreshStoreItems();
}

void StoreManager::ClearShelf() {
    if (Velk::Tool::SuperObjectPooler* tags = SinglePrice_SuperObjectPooler.Get()) tags->DestoryAll();
    const auto leaving = std::move(storeItems);
    storeItems.clear();
    for (const auto& ref : leaving) {
        Item* item = ref.Get();
        if (!item) continue;
        StopOffering(*item);
        // The callback runs half a second later, when the item may already be gone, so it holds a
        // reference that can be tested and not a raw pointer.
        Platform::Ref<Item> self = item;
        Platform::Tweens::Move(item->transform(), item->transform().Position() + kLeaveBy, kLeaveSeconds)
            .SetEase(Platform::Ease::InOutQuad)
            .OnComplete([self] {
                Item* gone = self.Get();
                if (!gone) return;
                // Never leave a destroyed item in a grid.
                if (gone->_ItemState == ItemState::BackPack) gone->ChangeState(ItemState::Physics);
                gone->scene().Destroy(&gone->gameObject());
            });
    }
}

void StoreManager::StopOffering(Item& item) {
    // Marked first, so the item already counts as leaving when its state changes below.
    item.isLeaving = true;
    // No collider, no pointer hit: it can no longer be pressed.
    for (Platform::BoxCollider2D* box : item.gameObject().GetComponentsInChildren<Platform::BoxCollider2D>(true))
        box->SetEnabled(false);
    InputManager* input = InputManager::TryGetInstance();
    if (!input) input = scene().FindObjectOfType<InputManager>();
    // An offer the player is holding goes back to the Store state and is let go, so the input
    // manager does not keep dragging an item that is about to be destroyed.
    if (input && input->currentItem == &item) {
        item.ChangeState(ItemState::Store);
        input->currentItem.Reset();
        input->SetCurrentState(InputState::None);
    }
}

void StoreManager::RefreshStoreItems() {
    SetText("来新货了。");
    ClearShelf();
    // The draws are independent, so the same item can be offered twice. A draw that yields no
    // object leaves its place empty.
    for (int i = 0; i < kOffers; ++i) MakeOffer(GenerateItem(), i);
}

void StoreManager::RefreshStoreItemsByQuality(int targetQuality) {
    SetText("根据品质刷新物品。");
    ClearShelf();
    // Shared by all draws of this refresh, which is what keeps the offers distinct. With only two
    // rows of the colour, the third place stays empty.
    std::set<int> generated;
    for (int i = 0; i < kOffers; ++i) {
        Platform::GameObject* object = GenerateUniqueItemByQuality(targetQuality, generated);
        if (!object) {
            Platform::Log::Info("没有符合目标品质的物品。");
            continue;
        }
        MakeOffer(object, i);
    }
}

void StoreManager::MakeOffer(Platform::GameObject* object, int i) {
    Item* item = object ? object->GetComponent<Item>() : nullptr;
    // Nothing is listed and no tag is taken for a missing object or one without an Item.
    if (!item) return;
    const Platform::Vec3 place = StorePlace(i);
    item->isStore = true;
    item->transform().SetPosition(place);
    item->ChangeState(ItemState::Store);
    item->storePos = place;
    storeItems.emplace_back(item);
    // A pooled tag may still carry the price of an earlier offer, so place and price are set
    // before it is shown.
    if (Velk::Tool::SuperObjectPooler* tags = SinglePrice_SuperObjectPooler.Get()) {
        if (Platform::GameObject* tag = tags->GetPooledObject()) {
            tag->transform().SetPosition(place);
            if (SinglePriceCtr* price = tag->GetComponent<SinglePriceCtr>()) price->setPrice(item->price);
            tag->SetActive(true);
        }
    }
    // Set to zero before the tween starts, so the item grows from nothing and is not seen at full
    // size first.
    item->transform().SetLocalScale({0, 0, 0});
    Platform::Tweens::Scale(item->transform(), {1, 1, 1}, kGrowSeconds);
}

// ---------------------------------------------------------------- picks

int StoreManager::GenerateItemQuality() {
    // Walks the running sum until it reaches the roll. With weights 60, 30 and 10, a roll of 75
    // passes 60, stops at 90 and gives quality 2. A weight of 0 is never picked, and a roll beyond
    // the total gives 1.
    const int r = scene().random().RangeInclusive(1, 100);
    int sum = 0;
    for (std::size_t k = 0; k < itemQualityProbabilities.size(); ++k) {
        sum += itemQualityProbabilities[k];
        if (sum >= r) return static_cast<int>(k) + 1;
    }
    return 1;
}

std::vector<int> StoreManager::RowsOfColor(int color) {
    std::vector<int> ids;
    for (const auto& row : Cfg::C::CItem::Is()) {
        // Rows that failed once are remembered and skipped, so each is logged a single time and
        // not at every refresh.
        if (!row || unreadableRows_.contains(row->Id())) continue;
        // Caught per row, so one unreadable row costs only itself and not the whole selection.
        try {
            if (row->Color() == color) ids.push_back(row->Id());
        } catch (const std::exception& e) {
            unreadableRows_.insert(row->Id());
            Platform::Log::Error("item row {} cannot be read and is skipped: {}", row->Id(), e.what());
        }
    }
    return ids;
}

Platform::GameObject* StoreManager::GenerateItem() {
    const int quality = GenerateItemQuality();
    const std::vector<int> ids = RowsOfColor(quality);
    // Tested before the draw, which needs at least one id to choose from; the fallback item fills
    // the place instead.
    if (ids.empty()) {
        Platform::Log::Info("没有符合该品质的物品。");
        return GatItem(kFallbackItemID);
    }
    const int index = scene().random().RangeExclusive(0, static_cast<int>(ids.size()));
    return GatItem(ids[static_cast<std::size_t>(index)]);
}

Platform::GameObject* StoreManager::GenerateUniqueItemByQuality(int targetQuality, std::set<int>& generatedItemIDs) {
    const std::vector<int> ids = RowsOfColor(targetQuality);
    if (ids.empty()) {
        Platform::Log::Info("没有符合该品质的物品。");
        return nullptr;
    }
    std::vector<int> left;
    for (int id : ids)
        if (!generatedItemIDs.contains(id)) left.push_back(id);
    if (left.empty()) {
        Platform::Log::Info("没有可供生成的物品。");
        return nullptr;
    }
    const int id = left[static_cast<std::size_t>(scene().random().RangeExclusive(0, static_cast<int>(left.size())))];
    // Noted before the item is created, so an id whose creation fails is not drawn again in this
    // refresh.
    generatedItemIDs.insert(id);
    return GatItem(id);
}

// Each failure ends in a null object. A row that cannot be read, a missing row and a missing
// template have their own warnings, so the log tells bad data from a missing asset.
Platform::GameObject* StoreManager::GatItem(int ItemID) {
    ItemTemplate found;
    try {
        found = FindItemTemplate(ItemID);
    } catch (const std::exception& e) {
        Platform::Log::Warning("item {}: its row cannot be read ({}); its shelf place stays empty", ItemID, e.what());
        return nullptr;
    }
    if (found.problem == ItemTemplate::Problem::NoRow) {
        Platform::Log::Warning("item {}: no row in the item table; its shelf place stays empty", ItemID);
        return nullptr;
    }
    if (!found.Found()) {
        Platform::Log::Warning("item {}: no item template at {}; its shelf place stays empty", ItemID, found.address);
        return nullptr;
    }
    Item* item = MakeItem(found, scene());
    return item ? &item->gameObject() : nullptr;
}

// ---------------------------------------------------------------- buying and selling

bool StoreManager::IsOffer(const Item& item) const {
    return std::any_of(storeItems.begin(), storeItems.end(), [&](const Platform::Ref<Item>& r) { return r == &item; });
}

float StoreManager::BuyLineX() const {
    const Platform::GameObject* line = BuyNode.Get();
    if (!line) {
        Platform::Log::Warning("StoreManager: no buy line is set");
        // Minus infinity lies left of any finite x, so without a line no item position can fall
        // below it.
        return -std::numeric_limits<float>::infinity();
    }
    return line->transform().Position().x;
}

void StoreManager::RemoveStoreItem(Item& item) {
    // Also sweeps out references whose items no longer exist.
    std::erase_if(storeItems, [&](const Platform::Ref<Item>& r) { return r == &item || !r.Get(); });
}

void StoreManager::sell(Item& item) {
    // Carried tools are set down as a release would, so they do not go with the bag.
    const auto carried = std::move(item.OtherItem_List);
    // Emptied before the tools are set down, so the bag no longer lists them while they find their
    // new places.
    item.OtherItem_List.clear();
    for (const auto& ref : carried)
        if (Item* tool = ref.Get()) {
            tool->gameObject().SetParent(nullptr, true);
            tool->AddItemToInventory();
        }
    // Either branch takes the item out of its grid before it is destroyed; one goes through the
    // state change, the other asks the owning grid directly.
    if (item._ItemState == ItemState::BackPack) item.ChangeState(ItemState::Physics);
    else if (Inventory* grid = item.Owner.Get()) grid->RemoveItem(item);
    std::erase_if(storeItems, [&](const Platform::Ref<Item>& r) { return r == &item; });
    // Integer division rounds down: an item priced 15 brings 7, the same figure SetText() shows
    // during the drag.
    if (Character* player = Player()) player->AddMoney(item.price / 2);
    scene().Destroy(&item.gameObject());
}

bool StoreManager::IsWithinArea(Platform::Vec3 position) const {
    const Platform::Transform* centre = centerObject.Get();
    if (!centre) {
        Platform::Log::Warning("中心物体未设置！");
        return false;
    }
    const Platform::Vec3 c = centre->Position();
    // The edges do not count as inside, and z is ignored. Around a centre at 0 with a width of 4,
    // x = 1.9 is in and x = 2 is out.
    return c.x - areaSize.x / 2 < position.x && position.x < c.x + areaSize.x / 2 &&
           c.y - areaSize.y / 2 < position.y && position.y < c.y + areaSize.y / 2;
}

bool StoreManager::PrimaryReleasedThisFrame(const Platform::Scene& scene) {
    const Platform::Input* input = Platform::Input::Of(scene);
    if (!input) return false;
    if (input->GetMouseButtonUp(0)) return true;
    return input->touchCount() > 0 && input->GetTouch(0).phase == Platform::TouchPhase::Ended;
}

void StoreManager::Update() {
    // Reset in each frame before the early returns, so the red set below vanishes by itself once
    // the drag ends or leaves the area.
    if (Platform::SpriteRenderer* bg = StrBG.Get()) bg->color = {1, 1, 1, 1};
    InputManager* input = InputManager::Instance();
    if (!input || !Dragging(input->CurrentState())) return;
    Item* item = input->currentItem.Get();
    // Offers the player has not bought cannot be sold.
    if (!item || item->isStore) return;
    if (!IsWithinArea(item->transform().Position())) return;
    if (Platform::SpriteRenderer* bg = StrBG.Get()) bg->color = {1, 0, 0, 1};
    // The release handler runs first and resets the drag state: this sells only what it missed.
    if (!PrimaryReleasedThisFrame(scene())) return;
    sell(*item);
    // The state changes while currentItem is still set. SetText() copes with that, as it returns
    // on None before looking at the item.
    input->SetCurrentState(InputState::None);
    input->currentItem.Reset();
}

// ---------------------------------------------------------------- the clerk

void StoreManager::Say(const std::string& str, int size) {
    // The size is remembered even when there is no text element to show it.
    textSize_ = size;
    Platform::UIText* text = _Text.Get();
    if (!text) return;
    text->text = str;
    text->fontSize = float(size) * kWorldUnitsPerPoint;
}

void StoreManager::SetText(const std::string& str) { Say(str, 88); }

void StoreManager::SetText() {
    Platform::Log::Info("测试");
    InputManager* input = InputManager::Instance();
    if (!input) return;
    // None brings back the greeting. A drag picks the line by whether the item is still the
    // shop's; other states leave the text as it was.
    const InputState state = input->CurrentState();
    if (state == InputState::None) {
        Say("童叟无欺。", 88);
        return;
    }
    const Item* item = input->currentItem.Get();
    if (!Dragging(state) || !item) return;
    if (item->isStore) Say("少侠好眼力。", 88);
    else Say("价值:<sprite=0>" + std::to_string(item->price / 2) + "\n<color=grey>(拖到这里售卖)</color>", 66);
}

}  // namespace Velk::Engine
