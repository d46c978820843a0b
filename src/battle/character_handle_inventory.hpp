#pragma once
// The fighter ability that owns the fighter's grid and loads its start list into it.
#include "battle/character_ability.hpp"
#include "battle/inventory.hpp"
#include "battle/player_save_data.hpp"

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
