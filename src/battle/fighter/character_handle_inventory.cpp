/*
 * Init() connects the fighter's grid to this ability and fills it from `data`. LoadInventory() can
 * be called again after `data` changes, since it rebuilds the grid from nothing.
 */
#include "battle/fighter/character_handle_inventory.hpp"

#include "battle/fighter/character.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(CharacterHandleInventory, "CharacterHandleInventory", Inherit<CharacterAbility>(),
                   Field("_Inventory", &CharacterHandleInventory::_Inventory),
                   Field("data", &CharacterHandleInventory::data));

void CharacterHandleInventory::Init(Character& owner) {
    CharacterAbility::Init(owner);
    Inventory* grid = _Inventory.Get();
    if (!grid) {
        Platform::Log::Error("{} has no grid", owner.gameObject().name);
        return;
    }
    grid->Init(*this);
    LoadInventory();
}

void CharacterHandleInventory::LoadInventory() {
    Inventory* grid = _Inventory.Get();
    if (!grid) return;
    // Without clearing first, a second load would place the records on top of the items already
    // there.
    grid->ClearAndDestroyAllItems();
    // Records are placed strictly in list order, so the order of `data` decides what each item
    // finds on the grid.
    for (const SaveItemData& record : data) grid->PlaceSavedItem(record);
}

}  // namespace Velk::Engine
