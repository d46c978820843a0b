#pragma once
// Forwards the hits of the tools on the item's star spots to one event of its own.
#include "battle/item_ability.hpp"
#include "platform/core/events.hpp"

namespace Velk::Engine {

/// Every item carries one. It follows the item's star list through the item's DownStar (before
/// the list is cleared) and UpStar (after it is rebuilt).
class StarAbility : public ItemAbility {
public:
    Platform::Event<> StarHit;

    void Init() override;
    void StarHit_EventUp();
    void StarHit_EventDown();
};

}  // namespace Velk::Engine
