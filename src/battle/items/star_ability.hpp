#pragma once
// Forwards the hits of the tools on the item's star spots to one event of its own.
#include "battle/items/item_ability.hpp"
#include "platform/core/events.hpp"

#include <utility>
#include <vector>

namespace Velk::Engine {

/// Every item carries one. It follows the item's star list through the item's DownStar (before
/// the list is cleared) and UpStar (after it is rebuilt). The forwarding is held by handles: one
/// per partner, dropped when either item leaves its grid or is destroyed.
class StarAbility : public ItemAbility {
public:
    Platform::Event<> StarHit;

    void Init() override;
    /// Forwards the onHit of every partner in the star list; only while the item lies in a grid,
    /// and never twice for one partner.
    void StarHit_EventUp();
    void StarHit_EventDown();

    /// Partners whose hits are forwarded now.
    int ForwardCount() const { return static_cast<int>(forwards_.size()); }

private:
    std::vector<std::pair<Platform::Ref<Item>, Platform::Connection>> forwards_;
};

}  // namespace Velk::Engine
