#pragma once
// One item that can lie in a fighter's grid: a bag, which makes cells usable, or a tool, which
// takes usable cells. Its shape, the geometry that ties the shape to the grid, quarter turns,
// states with their body, layer and draw order, and the star partners and bag contents the grid
// keeps current.
#include "battle/battle_state.hpp"
#include "battle/holder_link.hpp"
#include "battle/items/input_state.hpp"
#include "battle/items/item_types.hpp"
#include "battle/fighter/player_save_data.hpp"
#include "platform/core/events.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tween.hpp"
#include "platform/physics/collider_pointer.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class Rigidbody2D;
class SpriteRenderer;
class TextMesh;
}  // namespace Platform

namespace Velk::Engine {

class Character;
class FillItemAbility;
class Inventory;
class ItemAbility;
class StoreLink;
class ShowStrItemAbility;
class SkillItemAbility;
class StarAbility;
class WeaponItemAbility;

/// grid[i][j]: the first index runs along grid x (rightward), the second along grid y (downward).
using ItemGrid = std::vector<std::vector<int>>;
/// Whether an item fits, and its per-cell codes.
using FitResult = std::pair<bool, ItemGrid>;

/// Shape elements: 0 not part of the item, 1 an occupied cell, 2 a star spot.
///
/// Ownership: the scene owns item objects. Owner, the three item lists and the slots of a grid
/// hold checked handles only; an item is destroyed by the shop, by clearing its grid or by the
/// main menu.
class Item : public Platform::Component, public Platform::ColliderPointerHandler {
public:
    /// The grid the item lies in; set and cleared by that grid.
    Platform::Ref<Inventory> Owner;
    /// The id of the item's row in the item table.
    int ItemID = 0;
    std::string ItemName;
    ItemType _ItemType = ItemType::Tool;
    ItemTag _ItemTag = ItemTag::无;
    /// The tags a tool must carry, all of them, to count on this item's star spots.
    ItemTag _StarType = ItemTag::无;
    /// After and before the star list is rebuilt.
    Platform::Event<> UpStar;
    Platform::Event<> DownStar;
    /// After and before a bag's contents are rebuilt.
    Platform::Event<> UpBackpack;
    Platform::Event<> DownBackpack;
    /// Quality: 1 to 5, or 7 for the first round's starters.
    int ItemColor = 1;
    int price = 0;
    ItemState _ItemState = ItemState::Store;
    Platform::Ref<ShowStrItemAbility> _ShowStrItemAbility;
    Platform::Ref<SkillItemAbility> _SkillItemAbility;
    Platform::Ref<StarAbility> _StarAbility;
    /// The cooldown clock and attack; the cooldown fill. Creation finds them when unset.
    Platform::Ref<WeaponItemAbility> _WeaponItemAbility;
    Platform::Ref<FillItemAbility> _FillItemAbility;
    /// Every item ability on the object, in component order; filled at creation.
    std::vector<Platform::Ref<ItemAbility>> ItemAbility_List;
    float CellSize = 1.0f;
    /// The shape, flat, first index major.
    std::vector<int> Sharp_List;
    /// The shape as L0 rows of L1 elements.
    ItemGrid Sharp_Array = ItemGrid(5, std::vector<int>(5, 0));
    /// Quarter turns clockwise from the template's orientation.
    int RotationState_int = 0;
    /// The grid cell under the root marker when the item last entered a grid.
    Vector3Int InventoryPos;
    /// The tools a dragged bag carries along.
    std::vector<Platform::Ref<Item>> OtherItem_List;
    /// Tools on this item's star spots whose tags hold all of _StarType.
    std::vector<Platform::Ref<Item>> StarItem_List;
    /// For a bag: the tools lying on its cells.
    std::vector<Platform::Ref<Item>> BackPackInItem_List;
    /// The item's picture; the first occupied cell's when the template names none.
    Platform::Ref<Platform::SpriteRenderer> ModelRenderer;
    /// The whole picture ("Model"): every cell, star mark and the name. The pulse scales it.
    Platform::Ref<Platform::Transform> ModelRoot;
    /// The occupied cells' renderers, each with its row counted from the picture's bottom edge
    /// in the template's orientation; the cooldown fill spreads over them.
    std::vector<std::pair<Platform::Ref<Platform::SpriteRenderer>, int>> ModelCells;
    /// The name, drawn once over the item.
    Platform::Ref<Platform::TextMesh> NameLabel;
    Platform::Ref<Platform::Rigidbody2D> rb;
    /// The root marker: a child placed at the centre of the shape's root cell.
    Platform::Ref<Platform::Transform> Positon_Transform;
    Platform::TweenHandle rotateTween;
    bool isStore = false;
    /// An offer the shop let go of (refresh, closing) while it flies off: it takes no pointer input.
    bool isLeaving = false;
    bool isAnimating = false;
    Platform::Vec3 storePos{};
    Platform::Event<> BuySucceful;
    /// Occupied cells of the shape.
    int SharpCount = 0;
    Platform::TweenHandle Up_Tween;
    Platform::TweenHandle MoveTween;
    float Up_int = 2.0f;

    /// Creation: the shape from its list, state Normal, the marker, then every ability's Init.
    void Awake() override;
    /// A destroyed item leaves no star forwarding behind.
    void OnDestroy() override;

    void ChangeState(ItemState itemState);
    void UpdateState();
    void OnEnterBackpack();
    void OnExitBackpack();
    /// Collision layer of every active renderer's object on the item.
    void SetLayer(const std::string& layerName);
    /// Draw orders from `order` upward, in hierarchy order, on the sorting layer "Item".
    void SetSortingOrder(int order);

    /// One quarter turn clockwise on the screen; with `modelRotate` the picture turns in 0.15 s.
    void RotateObject(bool modelRotate);
    /// The rotation at once; the remainder of `targetRotationState` by 4 keeps its sign.
    void InstantRotateTo(int targetRotationState);
    void RotateArray90DegreesCounterClockwise();
    void UpdatePositon_Transform();
    /// Moves the item so that its root marker lies at `newPosition`.
    void MoveItem(Platform::Vec3 newPosition);

    /// The first occupied cell from the start (+1) or from the end (-1); (0, 0, 0) when none.
    Vector3Int GetPosition(int direction) const;
    Vector3Int RootPosition() const { return GetPosition(1); }
    Vector3Int EndPosition() const { return GetPosition(-1); }
    /// The middle of the occupied cells' bounding box; throws when no cell is occupied.
    Platform::Vec2 FindCenter() const;
    Platform::Vec2 centor() const { return FindCenter(); }
    int L0() const { return static_cast<int>(Sharp_Array.size()); }
    int L1() const { return Sharp_Array.empty() ? 0 : static_cast<int>(Sharp_Array[0].size()); }

    void ListToArray();
    void ArrayToList();

    /// Rebuilds the star partners with the shape's origin at (X, y) of `_inventory`.
    ItemGrid StarInfo(const Inventory& _inventory, int X, int y);
    /// Rebuilds a bag's contents; the answer is all zeros.
    ItemGrid BackPackInItem_ListInfo(const Inventory& _inventory, int X, int y);
    bool HasTag(ItemTag tagToCheck) const { return HasAllTags(_ItemTag, tagToCheck); }

    /// Enters `inventory` and snaps onto its cell; stays loose (Normal) when it does not fit.
    void AddItemToInventory(Inventory& inventory);
    /// Enters the player's grid, then ends the drag, placed or not.
    void AddItemToInventory();
    /// z -1 for a tool, 0 for a bag.
    void AdjustZAxis();
    void KillMoveTween();
    /// The fit in the player's grid where the item is now; (false, empty) without that grid.
    FitResult TryAddItem();
    FitResult TryAddItemTwo();
    Vector3Int GetInventoryPosition();
    void Up();
    void Down();
    void BuySuccess();

    // The pointer (item_input.cpp). A press shows the tooltip; in the shop phase it also lifts the
    // item, a drag moves and turns it and the release buys, sends back, places and sells it.
    void OnMouseDown(const Platform::PointerEvent& event) override;
    /// The mouse drags through HandleEditorInput, a finger through HandleTouchInput.
    void OnMouseDrag(const Platform::PointerEvent& event) override;
    void OnMouseUp(const Platform::PointerEvent& event) override;
    /// The first touch moves the item; the first further touch that began this frame turns it.
    void HandleTouchInput();
    /// The left mouse button moves the item; a right-button press this frame turns it.
    void HandleEditorInput();
    /// Opens the tooltip with this item's description.
    void OpenUI();
    void CloseUI();

    /// The name centred on the item and sized, or shortened, to fit its width. A bag with tools
    /// on it shows its name on its free cell nearest its middle, none when every cell is taken.
    void LayoutName();

private:
    /// Our own picture: a rectangle per occupied cell (a collider on each), a mark per star spot,
    /// and the name; made once, at creation.
    void BuildModel();
    /// ModelRoot, ModelCells and NameLabel from the picture under "Model".
    void FindModelParts();
    Inventory* PlayerInventory();

    HolderLink<PlayerInventoryHolder> playerGrid_;
    HolderLink<InputStateHolder> inputState_;

    // The pointer's helpers (item_input.cpp).
    bool InStorePhase();
    /// The fighter that owns the player's grid, or none.
    Character* PlayerCharacter();
    /// (x, y + Up_int, 3) for a pointer at the logical pixel; nothing while the press is a tap.
    void FollowPointer(Platform::Vec2 logical);
    /// The world point under the logical pixel, through the main camera; none without one.
    std::optional<Platform::Vec3> PointerWorld(Platform::Vec2 logical) const;
    /// A pointer further than a quarter cell from the press point makes the press a drag.
    void TrackTap(Platform::Vec2 logical);
    /// An offer released: bought (true, go on to place it) or sent back to its place (false).
    /// A tap never buys.
    bool BuyOrFlyBack(StoreLink* store, bool tap);
    HolderLink<BattleStateHolder> battleState_;
    HolderLink<StoreLink> store_;
    // A press is a tap until the pointer has moved a quarter cell from where it went down or the
    // item has been turned: held still (to read the tooltip), the item stays where it lies.
    bool pressIsTap_ = false;
    Platform::Vec3 pressPoint_{};
};

}  // namespace Velk::Engine
