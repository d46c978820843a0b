/*
 * Holds the slot state of one fighter's grid and decides which items may enter it. Placing runs
 * from an item's world position to a shape origin in cells, through the fit test and into the
 * slots, and ends by refreshing star partners and bag contents. Bags enable cells and tools need
 * enabled, empty ones, so a bag has to be in place before the tools that lie on it. The fit
 * queries share the same test but write no slots. The slots have to be made first, since until
 * then an occupied cell of a shape fails the test.
 */
#include "battle/grid/inventory.hpp"

#include "battle/fighter/character_handle_inventory.hpp"
#include "battle/items/item_factory.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <algorithm>
#include <string>

namespace Velk::Engine {

PLATFORM_COMPONENT(Inventory, "Inventory", Field("X", &Inventory::X), Field("Y", &Inventory::Y),
                   Field("tilemap", &Inventory::tilemap));

namespace {

// A negative length counts as 0, because cast straight to an unsigned size it would ask for an
// enormous vector.
ItemGrid Zeros(int l0, int l1) {
    return ItemGrid(static_cast<std::size_t>(std::max(l0, 0)),
                    std::vector<int>(static_cast<std::size_t>(std::max(l1, 0)), 0));
}

int Columns(const ItemGrid& grid) { return grid.empty() ? 0 : static_cast<int>(grid[0].size()); }

}  // namespace

// Replaces the whole table, so item references in the old slots are dropped while ToolItems and
// BackPackItems keep theirs. Emptying a grid in use is the work of ClearAndDestroyAllItems.
void Inventory::InitializeSlots() {
    Slots.assign(static_cast<std::size_t>(std::max(X, 0)),
                 std::vector<ItemSlotOne>(static_cast<std::size_t>(std::max(Y, 0)), ItemSlotOne(false, true)));
}

void Inventory::Init(CharacterHandleInventory& owner) {
    Owner = &owner;
    InitializeSlots();
}

const ItemSlotOne* Inventory::Slot(int x, int y) const {
    // The real vector sizes are checked as well as X and Y, so a query made before the slots
    // exist, or after X or Y has grown, gives null instead of reading past the end.
    if (IsOutOfBounds(x, y) || x >= static_cast<int>(Slots.size())) return nullptr;
    const auto& column = Slots[static_cast<std::size_t>(x)];
    return y < static_cast<int>(column.size()) ? &column[static_cast<std::size_t>(y)] : nullptr;
}

ItemSlotOne* Inventory::MutableSlot(int x, int y) { return const_cast<ItemSlotOne*>(Slot(x, y)); }

Platform::GridLayout Inventory::Layout() const {
    if (const Platform::Tilemap* map = tilemap.Get()) return map->Layout();
    if (const auto* map = gameObject().GetComponent<Platform::Tilemap>()) return map->Layout();
    return {transform().Position(), 1.0f};
}

// An item without a marker is measured from its own position. With the marker over cell (3, 4) and
// a RootPosition of (1, 0), the shape's cell [0][0] lies at (2, 4). The origin may be negative or
// past the edge, and the slot lookups made from it allow for that.
Vector3Int Inventory::GetInventoryPosition(const Item& item) const {
    const Platform::Transform* marker = item.Positon_Transform.Get();
    const Platform::Vec3Int cell = Layout().WorldToCell(marker ? marker->Position() : item.transform().Position());
    const Vector3Int root = item.RootPosition();
    return {cell.x - root.x, cell.y - root.y, cell.z - root.z};
}

// Looks only at shape cells holding 1 and goes on after a failure, so the code grid is complete
// for colouring. On a 5 by 6 grid, a tool of two cells in y placed at (4, 5) has its second cell
// at (4, 6), outside: that cell gets 2 and the whole fit is false, whatever the first one gets. A
// shape without a 1 passes.
FitResult Inventory::CanAddItem(int startX, int startY, const ItemGrid& itemSize, ItemType itemType) const {
    const int l0 = static_cast<int>(itemSize.size()), l1 = Columns(itemSize);
    FitResult result{true, Zeros(l0, l1)};
    for (int i = 0; i < l0; ++i)
        for (int j = 0; j < l1 && j < static_cast<int>(itemSize[i].size()); ++j) {
            if (itemSize[i][j] != 1) continue;
            const ItemSlotOne* slot = Slot(startX + i, startY + j);
            bool passes = slot != nullptr;
            // A tool needs a cell that a bag has enabled and no tool occupies; a bag needs one
            // that no bag covers yet.
            if (slot && itemType == ItemType::Tool) passes = slot->IsEnabled && slot->IsEmpty;
            else if (slot && itemType == ItemType::Backpack) passes = !slot->IsEnabled;
            result.second[i][j] = passes ? 1 : 2;
            if (!passes) result.first = false;
        }
    return result;
}

FitResult Inventory::AddItem(Item& item) { return AddItemToInventory(item, item._ItemType, false); }

void Inventory::RemoveItem(Item& item) { AddItemToInventory(item, item._ItemType, true); }

// Adding tests the fit before any slot is written, so a refused item leaves the slots and lists as
// they were. Removal answers false with an empty code grid, which says nothing about whether the
// item was found. Both ways end in RefreshItem.
FitResult Inventory::AddItemToInventory(Item& item, ItemType itemType, bool remove) {
    FitResult result{false, {}};
    if (remove) {
        // By identity: the slots that name the item, wherever it has moved since it was placed.
        const bool tool = itemType == ItemType::Tool;
        for (auto& column : Slots)
            for (ItemSlotOne& slot : column) {
                if (tool && slot.Tool_Item == &item) {
                    slot.IsEmpty = true;
                    slot.Tool_Item.Reset();
                } else if (!tool && slot.BackPack_Item == &item) {
                    slot.IsEnabled = false;
                    slot.BackPack_Item.Reset();
                }
            }
        auto& list = tool ? ToolItems : BackPackItems;
        auto it = std::find_if(list.begin(), list.end(), [&](const Platform::Ref<Item>& r) { return r == &item; });
        // Down and the events below run only for an item that was in the list, so removing one
        // this grid does not hold raises nothing.
        if (it != list.end()) {
            item.Down();
            // The Owner is let go only while it still names this grid; an item that already
            // belongs to another keeps that link.
            if (item.Owner == this) item.Owner.Reset();
            list.erase(it);
            // Out of the grid it has no partners and no contents; the star ability lets go of them.
            if (tool) {
                item.DownStar.Raise();
                item.StarItem_List.clear();
            } else {
                item.DownBackpack.Raise();
                item.BackPackInItem_List.clear();
            }
        }
    } else {
        const Vector3Int origin = GetInventoryPosition(item);
        result = CanAddItem(origin.x, origin.y, item.Sharp_Array, itemType);
        if (result.first) UpdateSlots(origin.x, origin.y, item.Sharp_Array, itemType, true, item);
        if (debugSlotLogs) {
            LogPositions(result.second);
            DebugInventory();
        }
    }
    RefreshItem();
    return result;
}

// Expects a shape that already passed CanAddItem, since it overwrites what a slot holds. Tool and
// bag fields are separate, so entering a tool leaves the slot's bag reference alone. The list
// search keeps an item from being listed twice, and Up or Down runs only when membership changes.
void Inventory::UpdateSlots(int startX, int startY, const ItemGrid& itemSize, ItemType itemType, bool isEnabled,
                            Item& item) {
    const bool tool = itemType == ItemType::Tool;
    for (int i = 0; i < static_cast<int>(itemSize.size()); ++i)
        for (int j = 0; j < static_cast<int>(itemSize[i].size()); ++j) {
            if (itemSize[i][j] != 1) continue;
            ItemSlotOne* slot = MutableSlot(startX + i, startY + j);
            if (!slot) continue;
            if (tool) {
                slot->IsEmpty = !isEnabled;
                slot->Tool_Item = isEnabled ? &item : nullptr;
            } else {
                slot->IsEnabled = isEnabled;
                slot->BackPack_Item = isEnabled ? &item : nullptr;
            }
        }
    auto& list = tool ? ToolItems : BackPackItems;
    auto it = std::find_if(list.begin(), list.end(), [&](const Platform::Ref<Item>& r) { return r == &item; });
    if (isEnabled && it == list.end()) {
        // The Owner and the list entry are set before Up, so code reached from there finds the
        // item already placed.
        item.Owner = this;
        list.emplace_back(&item);
        item.Up();
    } else if (!isEnabled && it != list.end()) {
        item.Down();
        item.Owner.Reset();
        list.erase(it);
    }
}

void Inventory::RefreshItem() {
    // Copies: a star listener may place or remove items.
    const auto tools = ToolItems;
    for (const auto& ref : tools)
        if (Item* tool = ref.Get()) {
            const Vector3Int origin = GetInventoryPosition(*tool);
            tool->StarInfo(*this, origin.x, origin.y);
        }
    const auto bags = BackPackItems;
    for (const auto& ref : bags)
        if (Item* bag = ref.Get()) {
            const Vector3Int origin = GetInventoryPosition(*bag);
            bag->BackPackInItem_ListInfo(*this, origin.x, origin.y);
        }
}

// A tool covering two cells of the bag is met twice but listed once, and a tool lying across two
// bags is found for both. The linear search keeps the order in which tools were met.
std::vector<Platform::Ref<Item>> Inventory::FindToolItemsForBackPackItem(const Item& item) const {
    std::vector<Platform::Ref<Item>> tools;
    for (int x = 0; x < X; ++x)
        for (int y = 0; y < Y; ++y) {
            const ItemSlotOne* slot = Slot(x, y);
            if (!slot || slot->BackPack_Item != &item || slot->IsEmpty) continue;
            Item* tool = slot->Tool_Item.Get();
            if (tool && std::none_of(tools.begin(), tools.end(), [tool](const auto& r) { return r == tool; }))
                tools.emplace_back(tool);
        }
    return tools;
}

FitResult Inventory::TryAddItem(Item& item) {
    const Vector3Int origin = GetInventoryPosition(item);
    FitResult result = CanAddItem(origin.x, origin.y, item.Sharp_Array, item._ItemType);
    if (debugSlotLogs) LogPositions(result.second);
    return result;
}

// Works in the shape's own coordinates first, then shifts by the origin: with the origin at (2,
// 1), local cell [1][0] lands in matrix[3][1]. Nonzero star codes replace fit codes in the view,
// but the yes or no answer stays that of CanAddItem.
FitResult Inventory::TryAddItemTwo(Item& item) {
    const Vector3Int origin = GetInventoryPosition(item);
    FitResult fit = CanAddItem(origin.x, origin.y, item.Sharp_Array, item._ItemType);
    ItemGrid matrix = Zeros(X, Y);
    const ItemGrid stars = item.StarInfo(*this, origin.x, origin.y);
    for (std::size_t i = 0; i < stars.size() && i < fit.second.size(); ++i)
        for (std::size_t j = 0; j < stars[i].size() && j < fit.second[i].size(); ++j)
            if (stars[i][j] != 0) fit.second[i][j] = stars[i][j];
    for (int i = 0; i < static_cast<int>(fit.second.size()); ++i)
        for (int j = 0; j < static_cast<int>(fit.second[i].size()); ++j) {
            const int x = origin.x + i, y = origin.y + j;
            // Cells outside the grid have no place in the view and are dropped; an occupied one
            // has already made the fit false.
            if (!IsOutOfBounds(x, y)) matrix[x][y] = fit.second[i][j];
        }
    return {fit.first, std::move(matrix)};
}

// Turning comes first so that the move is made with the final rotation. The outcome of entering is
// not returned, so a caller has to look at the item's Owner, as PlaceSavedItem does.
void Inventory::MoveItemToPositionAndAdd(Item& item, Vector3Int targetPosition, int rotationAngle) {
    const Platform::Vec3 centre = Layout().GetCellCenterWorld({targetPosition.x, targetPosition.y, targetPosition.z});
    item.InstantRotateTo(rotationAngle);
    item.MoveItem(centre);
    item.AddItemToInventory(*this);
}

void Inventory::ClearAndDestroyAllItems() {
    for (auto* list : {&ToolItems, &BackPackItems}) {
        // RemoveItem erases from the very list being emptied, so the loop walks a copy. Each item
        // leaves the grid before it is destroyed, which lets Down and the removal events run on a
        // live object.
        const auto copy = *list;
        for (const auto& ref : copy) {
            Item* item = ref.Get();
            if (!item) continue;
            RemoveItem(*item);
            scene().Destroy(&item->gameObject());
        }
        // Drops entries whose item was already gone, which the loop skipped.
        list->clear();
    }
    for (auto& column : Slots)
        for (ItemSlotOne& slot : column) slot = ItemSlotOne(false, true);
    Platform::Log::Info("All items destroyed and inventory cleared.");
}

Item* Inventory::PlaceSavedItem(const SaveItemData& record) {
    const ItemTemplate found = FindItemTemplate(record.ItemID);
    if (found.problem == ItemTemplate::Problem::NoRow) {
        Platform::Log::Warning("item {}: no row in the item table; skipped", record.ItemID);
        return nullptr;
    }
    if (!found.Found()) {
        Platform::Log::Warning("item {}: no item template at {}; skipped", record.ItemID, found.address);
        return nullptr;
    }
    const Vector3Int cell = record.InventoryPos;
    if (IsOutOfBounds(cell.x, cell.y)) {
        Platform::Log::Warning("item {}: cell ({}, {}) lies outside the {} by {} grid; skipped", record.ItemID, cell.x,
                               cell.y, X, Y);
        return nullptr;
    }
    Item* item = MakeItem(found, scene());
    if (!item) return nullptr;
    // A stored rotation may be any integer; the grid turns by 0 to 3 quarter turns.
    const int rotation = ((record.RotationState_int % 4) + 4) % 4;
    // The remainder of a negative number is negative in C++, hence the added 4 above: a stored -1
    // becomes 3, and 5 becomes 1.
    MoveItemToPositionAndAdd(*item, cell, rotation);
    if (item->Owner != this) {
        // Left loose, the player could take or sell it.
        Platform::Log::Warning("item {} does not fit at ({}, {}) with rotation {}; removed", record.ItemID, cell.x,
                               cell.y, rotation);
        scene().Destroy(&item->gameObject());
        return nullptr;
    }
    return item;
}

void Inventory::LogPositions(const ItemGrid& positions) const {
    const int l1 = Columns(positions);
    // The grid is stored column by column, so the loop over y is the outer one to print a row per
    // line. Any code other than 1 prints as a red 2, zeros included.
    for (int j = 0; j < l1; ++j) {
        std::string line;
        for (const auto& column : positions)
            line += j < static_cast<int>(column.size()) && column[j] == 1 ? "<color=green>1</color> "
                                                                          : "<color=red>2</color> ";
        Platform::Log::Debug(line);
    }
}

void Inventory::DebugInventory() const {
    for (int y = 0; y < Y; ++y) {
        std::string line;
        for (int x = 0; x < X; ++x) {
            const ItemSlotOne* slot = Slot(x, y);
            if (!slot) continue;
            // Green is a cell without a bag, blue a usable free cell, red one with a tool on it.
            const char* colour = !slot->IsEnabled ? "green" : slot->IsEmpty ? "blue" : "red";
            line += std::string("<color=") + colour + ">" + (slot->IsEnabled ? "1" : "0") + "</color> ";
        }
        Platform::Log::Debug(line);
    }
}

}  // namespace Velk::Engine
