#pragma once
// The base of every item ability: a component on the item's object that knows its item.
#include "platform/core/scene.hpp"

namespace Velk::Engine {

class Character;
class Item;

class ItemAbility : public Platform::Component {
public:
    /// The item this ability belongs to; the template sets it, creation fills it when it does not.
    Platform::Ref<Item> Owner;

    /// The authoring step, run when a template is edited and never while the game runs: Owner
    /// becomes the item on this object, else the nearest one above it, else stays empty (warned).
    virtual void OnValidate();
    /// Once, by the item at its creation, in component order.
    virtual void Init() {}

    /// The fighter whose grid holds the item; none while the item lies in no grid (a shop offer,
    /// a loose or a held item).
    Character* Fighter() const;
};

/// The fighter whose grid holds `item`, or none.
Character* FighterOf(const Item& item);

}  // namespace Velk::Engine
