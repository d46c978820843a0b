#pragma once
// Finds a holder (a state the game layer owns) in a scene once and keeps it while it lives.
#include "platform/core/scene.hpp"

namespace Velk::Engine {

class Inventory;

/// Where an item finds the player's grid (the release and the overlays place into it); the game
/// layer's BattleManager derives from it.
class PlayerInventoryHolder {
public:
    virtual ~PlayerInventoryHolder() = default;
    /// None until the fighters have initialised.
    virtual Inventory* PlayerInventory() const = 0;
};

/// `Holder` is an interface that some component of the scene also derives from.
template <typename Holder>
class HolderLink {
public:
    /// The first active component of the scene that is a Holder; none when there is none.
    Holder* Get(const Platform::Scene& scene) {
        if (owner_.Get()) return holder_;
        holder_ = scene.FindObjectOfType<Holder>();
        owner_ = holder_ ? dynamic_cast<Platform::Component*>(holder_) : nullptr;
        return holder_;
    }

private:
    Platform::Ref<Platform::Component> owner_;
    Holder* holder_ = nullptr;
};

}  // namespace Velk::Engine
