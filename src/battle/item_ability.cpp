/*
 * Finds the fighter an ability works for by following links from ability to item, grid, grid owner
 * and character.
 */
#include "battle/item_ability.hpp"

#include "battle/character.hpp"
#include "battle/character_handle_inventory.hpp"
#include "battle/inventory.hpp"
#include "battle/item.hpp"
#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(ItemAbility, "ItemAbility", Field("Owner", &ItemAbility::Owner));

// None as soon as one link is missing, so a loose item, which has no grid, has no fighter.
Character* FighterOf(const Item& item) {
    const Inventory* grid = item.Owner.Get();
    const CharacterHandleInventory* holder = grid ? grid->Owner.Get() : nullptr;
    return holder ? holder->Owner_Character.Get() : nullptr;
}

Character* ItemAbility::Fighter() const {
    const Item* item = Owner.Get();
    return item ? FighterOf(*item) : nullptr;
}

}  // namespace Velk::Engine
