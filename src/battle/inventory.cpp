#include "battle/inventory.hpp"

#include "battle/character_handle_inventory.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <algorithm>

namespace Velk::Engine {

PLATFORM_COMPONENT(Item, "Item", Field("ItemID", &Item::ItemID), Field("_ItemType", &Item::_ItemType));
PLATFORM_COMPONENT(Inventory, "Inventory", Field("X", &Inventory::X), Field("Y", &Inventory::Y));

void Inventory::InitializeSlots() {
    Slots.assign(static_cast<std::size_t>(std::max(X, 0)),
                 std::vector<ItemSlotOne>(static_cast<std::size_t>(std::max(Y, 0)), ItemSlotOne(false, true)));
}

void Inventory::Init(CharacterHandleInventory& owner) {
    Owner = &owner;
    InitializeSlots();
}

void Inventory::RemoveItem(Item& item) {
    const bool tool = item._ItemType == ItemType::Tool;
    for (auto& column : Slots)
        for (ItemSlotOne& slot : column) {
            if (tool && slot.Tool_Item == &item) {
                slot.IsEmpty = true;
                slot.Tool_Item.Reset();
            } else if (!tool && slot.BackPack_Item == &item) {
                slot.IsEnabled = false;
                slot.BackPack_Item.Reset();
            }
        }
    auto& list = tool ? ToolItems : BackPackItems;
    auto it = std::find_if(list.begin(), list.end(), [&](const Platform::Ref<Item>& r) { return r == &item; });
    if (it == list.end()) return;
    item.Owner.Reset();
    list.erase(it);
}

void Inventory::ClearAndDestroyAllItems() {
    // Tools leave before the bags they lie on. Destroy waits for the frame end, so the lists
    // stay as they are while this walks them.
    for (const auto* list : {&ToolItems, &BackPackItems}) {
        for (const auto& ref : *list) {
            Item* item = ref.Get();
            if (!item) continue;
            item->Owner.Reset();
            scene().Destroy(&item->gameObject());
        }
    }
    ToolItems.clear();
    BackPackItems.clear();
    for (auto& column : Slots)
        for (ItemSlotOne& slot : column) slot = ItemSlotOne(false, true);
    Platform::Log::Info("All items destroyed and inventory cleared.");
}

void Inventory::LoadItems(const std::vector<SaveItemData>& records) {
    ClearAndDestroyAllItems();
    for (const SaveItemData& record : records) {
        // Items are made from their templates and placed by cell once item templates load;
        // until then a record cannot become an item.
        Platform::Log::Error("item {} at ({}, {}) not placed: item templates cannot be loaded yet", record.ItemID,
                             record.InventoryPos.x, record.InventoryPos.y);
    }
}

}  // namespace Velk::Engine
