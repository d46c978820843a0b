/*
 * Links an ability to its item by climbing the object tree, and to a fighter by following handles
 * from item to grid to holder.
 */
#include "battle/items/item_ability.hpp"

#include "battle/fighter/character.hpp"
#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(ItemAbility, "ItemAbility", Field("Owner", &ItemAbility::Owner));

Character* FighterOf(const Item& item) {
    // Each link may be empty, so a grid without a holder also gives null.
    const Inventory* grid = item.Owner.Get();
    const CharacterHandleInventory* holder = grid ? grid->Owner.Get() : nullptr;
    return holder ? holder->Owner_Character.Get() : nullptr;
}

void ItemAbility::OnValidate() {
    for (Platform::GameObject* o = &gameObject(); o; o = o->Parent())
        if (Item* item = o->GetComponent<Item>()) {
            Owner = item;
            return;
        }
    // Drops an Owner kept from an earlier place in the tree.
    Owner.Reset();
    Platform::Log::Warning("ItemAbility 没有找到关联的 Item 组件，Owner 仍为空。");
}

Character* ItemAbility::Fighter() const {
    // Looked up afresh on each call, so the answer follows the item between grids.
    const Item* item = Owner.Get();
    return item ? FighterOf(*item) : nullptr;
}

}  // namespace Velk::Engine
