#pragma once
// The item's skills: they listen to their triggers while the item lies in a grid.
#include "battle/item_ability.hpp"

namespace Velk::Engine {

/// Every item carries one. The grid calls Up when the item enters one of its lists and Down
/// before it leaves one. The skill list itself comes with the skills.
class SkillItemAbility : public ItemAbility {
public:
    bool isInit = false;

    void Up();
    void Down();
    void BuySuccess();
};

}  // namespace Velk::Engine
