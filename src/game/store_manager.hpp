#pragma once
// The shop of a round: three offers on a shelf, each with a price tag, a paid refresh, a clerk
// who comments on the player's hands, and a sell area that buys owned items back for half.
#include "battle/store_link.hpp"
#include "battle/items/item.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "toolkit/super_singleton.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class SpriteRenderer;
class UIText;
}  // namespace Platform

namespace Velk::Tool {
class SuperObjectPooler;
}

namespace Velk::Engine {

class Character;

/// Offers are items the shop makes from templates and owns until they are bought: it destroys
/// the ones still offered when it refreshes or closes. `storeItems` holds checked handles only.
/// A released item buys itself through the StoreLink side: the buy line, leaving the shelf, the
/// free refresh, the sell area and `sell`.
class StoreManager : public Velk::Tool::SuperSingleton<StoreManager>, public StoreLink {
public:
    static constexpr std::string_view kTypeName = "StoreManager";
    /// Clerk lines are sized in points; the line's text draws them at this many world units per
    /// point, small enough that the longest line fits beside the clerk.
    static constexpr float kWorldUnitsPerPoint = 0.006f;

    /// The offers on the shelf now; a bought offer leaves it.
    std::vector<Platform::Ref<Item>> storeItems;
    /// Entry k is the weight, in percent, of quality k + 1.
    std::vector<int> itemQualityProbabilities{50, 30, 15, 4, 1};
    /// The buy line: only its x counts.
    Platform::Ref<Platform::GameObject> BuyNode;  // scene
    /// The anchor of the offer row, placed from the screen's top-right corner at creation.
    Platform::Ref<Platform::GameObject> storeNOde;  // scene
    Platform::Vec2 itemSize{1, 1};
    Platform::Vec2 spacing{0.1f, 0.1f};
    /// The clerk: shown while the shop is open.
    Platform::Ref<Platform::GameObject> Model;  // scene
    /// The clerk's line: rich text (colours, inline sprites), wrapped to its rectangle.
    Platform::Ref<Platform::UIText> _Text;  // scene
    int RefreshCost = 1;
    /// Price tags, each a SinglePriceCtr.
    Platform::Ref<Velk::Tool::SuperObjectPooler> SinglePrice_SuperObjectPooler;  // scene
    /// The centre of the sell area.
    Platform::Ref<Platform::Transform> centerObject;  // scene
    /// Only x and y take part in the sell-area test.
    Platform::Vec3 areaSize{10, 10, 10};
    /// The sell area's backdrop: red while an owned item is held over it.
    Platform::Ref<Platform::SpriteRenderer> StrBG;  // scene

    /// Registers, then places the offer anchor.
    void Awake() override;
    /// Listens to the drag state for the clerk's line.
    void Start() override;
    /// The sell-area check.
    void Update() override;

    /// Called by the shop screen after the round has started: round 1 gets the starters.
    void OpenStore();
    /// Price tags and clerk hidden, every offer destroyed, the shelf empty.
    void CloseStore();
    /// Pays RefreshCost and refreshes; with too little gold only the clerk answers.
    void CostRefresh();
    /// Three rolled offers replace the shelf; the same item may come twice.
    void RefreshStoreItems() override;
    /// Up to three different items of that colour replace the shelf; missing places stay empty.
    void RefreshStoreItemsByQuality(int targetQuality);
    /// r in 1..100; the first quality whose running weight reaches r, else 1.
    int GenerateItemQuality();
    /// An item of a rolled quality, or item id 1 when the table has none; none when that fails.
    Platform::GameObject* GenerateItem();
    /// An item of that colour whose id is not in `generatedItemIDs` (its id is added); none when
    /// there is no such row.
    Platform::GameObject* GenerateUniqueItemByQuality(int targetQuality, std::set<int>& generatedItemIDs);
    /// A new item of the table row `ItemID`; none (logged) without a row or a loadable template.
    Platform::GameObject* GatItem(int ItemID);

    /// Pays the player price / 2 and destroys the item. A bag lets go of the tools it carries
    /// first, and the item leaves the player's grid before it goes.
    void sell(Item& item) override;
    /// Strictly inside the sell area in x and y; z is ignored.
    bool IsWithinArea(Platform::Vec3 position) const override;
    /// The x of BuyNode; without one nothing lies left of it, so nothing is bought.
    float BuyLineX() const override;
    /// A bought offer leaves the shelf.
    void RemoveStoreItem(Item& item) override;
    /// The item is one of the offers now on the shelf (a leaving offer is not).
    bool IsOffer(const Item& item) const;

    /// The clerk says `str` at size 88.
    void SetText(const std::string& str);
    /// The clerk's line for the drag state.
    void SetText();

    /// The world position of shelf place `i`.
    Platform::Vec3 StorePlace(int i) const;
    /// The size, in points, of the clerk's last line.
    int TextSize() const { return textSize_; }

private:
    void Say(const std::string& str, int size);
    void PlaceStoreNode();
    /// The item becomes offer `i`: on the shelf, a static body, its tag shown, growing in.
    void MakeOffer(Platform::GameObject* object, int i);
    /// The shelf's offers leave: they stop taking input, fly off and are destroyed on arrival.
    void ClearShelf();
    /// An offer that stops being one is let go of if the player holds it.
    void StopOffering(Item& item);
    /// The rows of the table with that colour, in line order; rows that cannot be read are
    /// skipped and logged once.
    std::vector<int> RowsOfColor(int color);
    Character* Player() const;
    static bool PrimaryReleasedThisFrame(const Platform::Scene& scene);

    int textSize_ = 88;
    std::set<int> unreadableRows_;
};

}  // namespace Velk::Engine
