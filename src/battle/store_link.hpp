#pragma once
// What a released item needs of the shop. The battle model cannot see the game layer's
// StoreManager, which derives from this holder; items find it with HolderLink<StoreLink>.
#include "platform/core/math.hpp"

namespace Velk::Engine {

class Item;

class StoreLink {
public:
    virtual ~StoreLink() = default;
    /// The x of the buy line (BuyNode): an offer released strictly left of it is bought when the
    /// player can pay.
    virtual float BuyLineX() const = 0;
    /// A bought offer leaves the shelf's list of offers (storeItems).
    virtual void RemoveStoreItem(Item& item) = 0;
    /// Replaces the remaining offers, at no cost (a starter was bought).
    virtual void RefreshStoreItems() = 0;
    /// Whether a position lies inside the sell area (x and y, borders outside).
    virtual bool IsWithinArea(Platform::Vec3 position) const = 0;
    /// Pays the player half the item's price and destroys the item.
    virtual void sell(Item& item) = 0;
};

}  // namespace Velk::Engine
