#pragma once
// The fighter ability that owns the fighter's grid and loads its start list into it.
#include "battle/fighter/character_ability.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/fighter/player_save_data.hpp"

#include <vector>

namespace Velk::Engine {

class CharacterHandleInventory : public CharacterAbility {
public:
    Platform::Ref<Inventory> _Inventory;
    /// The start list, bags before tools.
    std::vector<SaveItemData> data;

    void Init(Character& owner) override;
    void LoadInventory();
};

}  // namespace Velk::Engine
