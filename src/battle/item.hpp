#pragma once
// An item instance as far as the grid and the fighter records know it.
#include "battle/player_save_data.hpp"
#include "platform/core/scene.hpp"

namespace Velk::Engine {

class Inventory;

enum class ItemType { Backpack = 0, Tool = 1 };

/// Shape, rotation, skills and input join this with the items themselves.
class Item : public Platform::Component {
public:
    /// The id of the item's row in the item table.
    int ItemID = 0;
    ItemType _ItemType = ItemType::Tool;
    /// Quarter turns, applied modulo 4.
    int RotationState_int = 0;
    /// The grid cell under the item's root marker.
    Vector3Int InventoryPos;
    /// The grid the item lies in; none while it is loose.
    Platform::Ref<Inventory> Owner;
};

}  // namespace Velk::Engine
