#pragma once
// Shipped items in a scene with a camera, scripted pointer input through the collider hit test,
// stand-in holders for the battle and drag states, a shop of our own and a player who owns the
// grid, seen through the centred camera of camera_fixture.hpp.
#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/battle_state.hpp"
#include "battle/holder_link.hpp"
#include "battle/items/input_state.hpp"
#include "battle/items/show_item_desc_ui_data.hpp"
#include "battle/store_link.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider_pointer.hpp"
#include "support/camera_fixture.hpp"
#include "support/item_fixture.hpp"
#include "toolkit/ui_manager.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace Velk::Engine::Testing {

/// Opens where the tooltip is asked for (item_input_test.cpp registers it so): counts its openings
/// and closings and keeps the item of the last one.
class StandInTooltip : public Velk::Tool::UIBase {
public:
    static inline int opens = 0;
    static inline int closes = 0;
    static inline Item* lastItem = nullptr;
    StandInTooltip() { PrefabsPath = "Assets/Tests/Plain.prefab"; }
    void Open() override {
        UIBase::Open();
        ++opens;
        auto* data = dynamic_cast<ShowItemDescUIData*>(UIData.get());
        lastItem = data ? data->_Item.Get() : nullptr;
    }
    void Close() override {
        UIBase::Close();
        ++closes;
    }
};

/// The battle state, the player's grid and the drag state, as the game layer's managers hold them.
struct Holders : Platform::Component, BattleStateHolder, PlayerInventoryHolder, InputStateHolder {
    Platform::Ref<Inventory> grid;
    Inventory* PlayerInventory() const override { return grid.Get(); }
};

/// A shop that writes what the items ask of it into a journal, with the shop's per-frame sell
/// check, so a release that did not end the drag would sell twice.
struct JournalStore : Platform::Component, StoreLink {
    Journal* journal = nullptr;
    Platform::Ref<Character> player;
    Platform::Ref<Holders> holders;
    std::vector<Platform::Ref<Item>> storeItems;
    std::vector<std::string> sold;
    float buyLine = 1;
    Platform::Vec2 areaCenter{10, 0};
    Platform::Vec2 areaSize{4, 4};

    float BuyLineX() const override { return buyLine; }
    void RemoveStoreItem(Item& item) override {
        journal->push_back(fmt::format("remove(isStore={})", item.isStore));
        std::erase_if(storeItems, [&](const Platform::Ref<Item>& r) { return r == &item; });
    }
    void RefreshStoreItems() override { journal->push_back(fmt::format("refresh(offers={})", storeItems.size())); }
    bool IsWithinArea(Platform::Vec3 p) const override {
        return std::abs(p.x - areaCenter.x) < areaSize.x / 2 && std::abs(p.y - areaCenter.y) < areaSize.y / 2;
    }
    void sell(Item& item) override {
        sold.push_back(item.gameObject().name);
        if (Character* c = player.Get()) c->AddMoney(item.price / 2);
        scene().Destroy(&item.gameObject());
    }
    void Update() override {
        Holders* h = holders.Get();
        const Platform::Input* input = Platform::Input::Of(scene());
        if (!h || !input || h->CurrentState() == InputState::None) return;
        Item* held = h->currentItem.Get();
        if (!held || held->isStore || !IsWithinArea(held->transform().Position())) return;
        if (input->GetMouseButtonUp(0)) {
            sell(*held);
            h->SetCurrentState(InputState::None);
            h->currentItem.Reset();
        }
    }
};

class ItemInputScene : public ShippedItems {
protected:
    static constexpr float kDt = 1.f / 60;

    void SetUp() override {
        ShippedItems::SetUp();
        StandInTooltip::opens = StandInTooltip::closes = 0;
        StandInTooltip::lastItem = nullptr;
        TestSupport::AddCentredCamera(scene, "Main Camera");
        input = std::make_unique<Platform::Input>(scene, script);
        scene.CreateObject("Pointer")->AddComponent<Platform::ColliderPointer>();
        Platform::GameObject* managers = scene.CreateObject("Managers");
        holders = managers->AddComponent<Holders>();
        holders->grid = grid;
        holders->currentBattleState = BattleState::Store;
        holders->OnStateChange.Add([this] {
            Item* held = holders->currentItem.Get();
            journal.push_back(fmt::format("state({},{})", static_cast<int>(holders->CurrentState()),
                                          held ? held->gameObject().name : "none"));
        });
        player = scene.CreateObject("Player")->AddComponent<Character>();
        auto* handle = player->gameObject().AddComponent<CharacterHandleInventory>();
        handle->Owner_Character = player;
        grid->Owner = handle;
        player->MoneyChange.Add([this] { journal.push_back(fmt::format("money({})", player->Money)); });
        store = managers->AddComponent<JournalStore>();
        store->journal = &journal;
        store->player = player;
        store->holders = holders;
    }
    void TearDown() override {
        input.reset();
        ShippedItems::TearDown();
    }

    static Platform::Vec2 Screen(float x, float y) { return TestSupport::Screen(x, y); }
    /// The pointer that holds an item at the centre of cell (x, y): the lift is 2 units.
    static Platform::Vec2 HoldOverCell(float x, float y) { return Screen(x + 0.5f, -y - 0.5f - 2); }
    static Platform::Vec2 CellCentre(float x, float y) { return Screen(x + 0.5f, -y - 0.5f); }

    void Mouse(Platform::Vec2 at, bool left, bool right = false, int frames = 1) {
        script.Hold({.touches = {}, .mousePosition = at, .mouseButtons = (left ? 1u : 0u) | (right ? 2u : 0u)}, frames);
        Testing::Step(scene, kDt, frames);
    }
    void Fingers(std::vector<Platform::InputFrame::Contact> touches, int frames = 1) {
        script.Hold({.touches = std::move(touches), .mousePosition = {}, .mouseButtons = 0}, frames);
        Testing::Step(scene, kDt, frames);
    }
    /// Press at `from`, hold there long enough for the lift, move to `to` and let go there.
    void Drag(Platform::Vec2 from, Platform::Vec2 to) {
        Mouse(from, true);
        Mouse(to, true, false, 20);
        Mouse(to, false);
    }
    /// Makes `item` an offer on the shelf at `at`, as the shop does.
    void Offer(Item* item, Platform::Vec3 at) {
        item->isStore = true;
        item->transform().SetPosition(at);
        item->ChangeState(ItemState::Store);
        item->storePos = at;
        store->storeItems.emplace_back(item);
    }
    /// Placed and settled (the snap has ended).
    Item* Settled(int id, Vector3Int cell) {
        Item* item = Place(id, cell);
        Testing::Step(scene, kDt, 20);
        return item;
    }

    Platform::ScriptedInput script;
    std::unique_ptr<Platform::Input> input;
    Holders* holders = nullptr;
    JournalStore* store = nullptr;
    Character* player = nullptr;
    Journal journal;
};

}  // namespace Velk::Engine::Testing
