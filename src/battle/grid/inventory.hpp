#pragma once
// A fighter's backpack grid: X by Y slots, the bags that make cells usable and the tools on them.
#include "battle/items/item.hpp"
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/scene.hpp"
#include "platform/grid/tilemap.hpp"

#include <vector>

namespace Velk::Engine {

class CharacterHandleInventory;

/// One cell. Enabled while a bag covers it; not empty while a tool lies on it.
class ItemSlotOne {
public:
    ItemSlotOne(bool isEnabled, bool isEmpty) : IsEnabled(isEnabled), IsEmpty(isEmpty) {}

    bool IsEnabled = false;
    bool IsEmpty = true;
    Platform::Ref<Item> BackPack_Item;
    Platform::Ref<Item> Tool_Item;
};

/// The lists and slots name items; the scene owns them. An item is in a list exactly while it
/// lies in this grid in state BackPack, with this grid as its Owner.
class Inventory : public Platform::Component {
public:
    int X = 5;
    int Y = 6;
    /// Slots[x][y]; made by InitializeSlots, empty until the owner initialises.
    std::vector<std::vector<ItemSlotOne>> Slots;
    /// World points to cells; without one, a grid of cell size 1 at this object's position.
    Platform::Ref<Platform::Tilemap> tilemap;
    Platform::Ref<CharacterHandleInventory> Owner;
    /// In order of placement.
    std::vector<Platform::Ref<Item>> ToolItems;
    std::vector<Platform::Ref<Item>> BackPackItems;
    /// The slot-map lines (debug level) of every add attempt and fit query. They run every frame
    /// while an item is dragged, so they are not even built unless someone is looking.
    bool debugSlotLogs = false;

    void InitializeSlots();
    void Init(CharacterHandleInventory& owner);
    bool IsOutOfBounds(int x, int y) const { return x < 0 || y < 0 || x >= X || y >= Y; }
    /// Slot (x, y), or none outside the grid or before the slots are made.
    const ItemSlotOne* Slot(int x, int y) const;
    Platform::GridLayout Layout() const;

    /// The item's shape origin: the cell under its root marker, less its RootPosition.
    Vector3Int GetInventoryPosition(const Item& item) const;
    /// The fit test; changes nothing. Codes: 1 a passing cell, 2 a failing one, 0 elsewhere.
    FitResult CanAddItem(int startX, int startY, const ItemGrid& itemSize, ItemType itemType) const;
    FitResult AddItem(Item& item);
    /// Takes the item off the slots that name it and out of its list, when this grid holds it.
    void RemoveItem(Item& item);
    FitResult AddItemToInventory(Item& item, ItemType itemType, bool remove);
    void UpdateSlots(int startX, int startY, const ItemGrid& itemSize, ItemType itemType, bool isEnabled, Item& item);
    /// Every placed tool's star partners, then every placed bag's contents, from the slots.
    void RefreshItem();
    /// The tools lying on `item`'s cells, x outer, y inner, each once.
    std::vector<Platform::Ref<Item>> FindToolItemsForBackPackItem(const Item& item) const;
    FitResult TryAddItem(Item& item);
    /// The tool overlay's X by Y view: 0 nothing, 1 passes, 2 fails, 3 star spot with a partner,
    /// 4 star spot without one. Rebuilds the item's own star list.
    FitResult TryAddItemTwo(Item& item);
    /// Puts the root marker on the centre of `targetPosition` after turning the item, then enters.
    void MoveItemToPositionAndAdd(Item& item, Vector3Int targetPosition, int rotationAngle);
    /// Removes and destroys every item, tools before bags, and resets every slot.
    void ClearAndDestroyAllItems();
    /// Re-creates one recorded item from its row's template and places it. A record whose id has
    /// no row, whose template does not load, or whose cell lies outside the grid is skipped; an
    /// item that does not fit is destroyed, so no fighter's item lies loose. Each with a warning.
    /// Returns the placed item, or none.
    Item* PlaceSavedItem(const SaveItemData& record);

    void LogPositions(const ItemGrid& positions) const;
    void DebugInventory() const;

private:
    ItemSlotOne* MutableSlot(int x, int y);
};

}  // namespace Velk::Engine
