#include "battle/star_ability.hpp"

#include "battle/item.hpp"
#include "platform/assets/component_registry.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(StarAbility, "StarAbility", Inherit<ItemAbility>());

void StarAbility::Init() {
    ItemAbility::Init();
    Item* item = Owner.Get();
    if (!item) return;
    // Bound to this ability: a destroyed ability is never called.
    item->UpStar.Add(*this, [this] { StarHit_EventUp(); });
    item->DownStar.Add(*this, [this] { StarHit_EventDown(); });
}

// The partners' weapon hits are forwarded once tools carry weapons.
void StarAbility::StarHit_EventUp() {}
void StarAbility::StarHit_EventDown() {}

}  // namespace Velk::Engine
