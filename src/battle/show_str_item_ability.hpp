#pragma once
// Assembles the item's description for the tooltip.
#include "battle/item_ability.hpp"

namespace Velk::Engine {

/// Every item carries one; a press reads the description from it.
class ShowStrItemAbility : public ItemAbility {};

}  // namespace Velk::Engine
