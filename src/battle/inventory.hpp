#pragma once
// A fighter's backpack grid: X by Y slots, the bags that make cells usable and the tools on them.
#include "battle/item.hpp"
#include "battle/player_save_data.hpp"
#include "platform/core/scene.hpp"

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

/// The lists and slots name items; the scene owns them.
class Inventory : public Platform::Component {
public:
    int X = 5;
    int Y = 6;
    /// Slots[x][y]; made by InitializeSlots, empty until the owner initialises.
    std::vector<std::vector<ItemSlotOne>> Slots;
    Platform::Ref<CharacterHandleInventory> Owner;
    /// In order of placement.
    std::vector<Platform::Ref<Item>> ToolItems;
    std::vector<Platform::Ref<Item>> BackPackItems;

    void InitializeSlots();
    void Init(CharacterHandleInventory& owner);
    bool IsOutOfBounds(int x, int y) const { return x < 0 || y < 0 || x >= X || y >= Y; }

    /// Takes `item` out of its list and off the slots that name it.
    void RemoveItem(Item& item);
    /// Removes and destroys every item, tools before bags, and resets every slot.
    void ClearAndDestroyAllItems();
    /// Clears the grid, then re-creates the listed items in order (bags come first in a record).
    void LoadItems(const std::vector<SaveItemData>& records);
};

}  // namespace Velk::Engine
