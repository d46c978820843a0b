#include "battle/items/star_ability.hpp"

#include "battle/items/item.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/assets/component_registry.hpp"

#include <algorithm>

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

void StarAbility::StarHit_EventUp() {
    // A rebuild without a DownStar before it must not double a partner.
    StarHit_EventDown();
    Item* item = Owner.Get();
    // A held or offered item may rebuild its list for the overlay, but only a placed item
    // forwards: nothing outside a grid may be reached by an attack.
    if (!item || !item->Owner) return;
    for (const auto& ref : item->StarItem_List) {
        Item* partner = ref.Get();
        WeaponItemAbility* weapon = partner ? partner->_WeaponItemAbility.Get() : nullptr;
        if (!weapon || !partner->Owner) continue;
        if (std::any_of(forwards_.begin(), forwards_.end(), [partner](const auto& f) { return f.first == partner; }))
            continue;
        forwards_.emplace_back(partner, weapon->onHit.Connect([this] { StarHit.Raise(); }));
    }
}

void StarAbility::StarHit_EventDown() { forwards_.clear(); }

}  // namespace Velk::Engine
