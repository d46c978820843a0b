#include "game/opponent_record_check.hpp"

#include "battle/fighter/character.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "config/tables.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"
#include "toolkit/aa_resources.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Velk::Engine {

namespace {

constexpr float kMaxHealth = 1'000'000.f;
constexpr float kMaxMana = 1'000'000.f;
constexpr int kMaxMoney = 1'000'000'000;

/// The template's shape turned `rotation` quarter turns, with its root cell, by the item's own
/// routines, so the trial agrees with the placement that follows it.
struct TurnedShape {
    ItemGrid cells;
    Vector3Int root;
};

// Turns a scratch item, so the shared template keeps its own orientation.
TurnedShape Turn(const Item& prefab, int rotation) {
    Item scratch;
    scratch.Sharp_Array = prefab.Sharp_Array;
    // A live item builds its shape from the list; templates are checked to have both agree in size.
    const int l0 = scratch.L0(), l1 = scratch.L1();
    // The list holds the shape row by row: in a 2 by 3 shape, cell (1, 2) is entry 1 * 3 + 2 = 5.
    // If the sizes differ, the template's array is used as it stands.
    if (static_cast<int>(prefab.Sharp_List.size()) == l0 * l1)
        for (int i = 0; i < l0; ++i)
            for (int j = 0; j < l1; ++j) scratch.Sharp_Array[i][j] = prefab.Sharp_List[std::size_t(i * l1 + j)];
    for (int k = 0; k < rotation; ++k) scratch.RotateArray90DegreesCounterClockwise();
    return {scratch.Sharp_Array, scratch.RootPosition()};
}

// A bag sets covered and any other item sets taken, so one slot can hold one of each.
struct ScratchSlot {
    bool covered = false;
    bool taken = false;
};

class Trial {
public:
    // Takes only the size from the grid, not what lies in it. A negative size becomes 0, because
    // the cast to size_t would turn it into a huge count.
    explicit Trial(const Inventory& grid)
        : x_(std::max(grid.X, 0)),
          y_(std::max(grid.Y, 0)),
          slots_(std::size_t(x_), std::vector<ScratchSlot>(std::size_t(y_))) {}

    /// Places one item as the grid would; false when any of its cells is refused.
    bool Place(const TurnedShape& shape, Vector3Int cell, ItemType type) {
        // The saved cell is where the root lands: for cell (3, 2) and root (1, 0) the offset is
        // (2, 2), so shape cell (0, 0) falls on slot (2, 2).
        const int ox = cell.x - shape.root.x, oy = cell.y - shape.root.y;
        std::vector<ScratchSlot*> cells;
        for (int i = 0; i < static_cast<int>(shape.cells.size()); ++i)
            for (int j = 0; j < static_cast<int>(shape.cells[i].size()); ++j) {
                if (shape.cells[i][j] != 1) continue;
                const int x = ox + i, y = oy + j;
                if (x < 0 || y < 0 || x >= x_ || y >= y_) return false;
                ScratchSlot& slot = slots_[std::size_t(x)][std::size_t(y)];
                // A bag needs a slot without a bag; anything else needs a slot with a bag and no
                // other item on it.
                if (type == ItemType::Backpack ? slot.covered : (!slot.covered || slot.taken)) return false;
                cells.push_back(&slot);
            }
        // Marked only once every cell has passed, so a refused item leaves the slots unchanged.
        for (ScratchSlot* slot : cells) (type == ItemType::Backpack ? slot->covered : slot->taken) = true;
        return true;
    }

private:
    // slots_ is built from x_ and y_, so these must stay declared before it.
    int x_, y_;
    std::vector<std::vector<ScratchSlot>> slots_;
};

std::optional<PlayerSaveData> Refuse(std::string_view why) {
    Platform::Log::Warning("downloaded snapshot refused: {}", why);
    return std::nullopt;
}

bool IsTypeOf(const Character& fighter, int type) {
    return type >= 0 && type < static_cast<int>(fighter.CharacterTypeData_List.size());
}

}  // namespace

std::string CleanPlayerName(std::string_view name) {
    // The name is drawn as rich text: no tag of another player's may colour or swap it.
    return Platform::Text::PlainText(name, kMaxPlayerNameLength);
}

std::optional<PlayerSaveData> CheckOpponentRecord(PlayerSaveData record, bool hasItemList, const Character& player,
                                                  const Character& enemy, const Inventory& grid) {
    if (!IsTypeOf(player, record.CharacterType) || !IsTypeOf(enemy, record.CharacterType))
        return Refuse(fmt::format("character type {} is not one of the fighters' types", record.CharacterType));
    if (!hasItemList) return Refuse("it has no item list");
    // Tested before the loop below, so an overlong list loads no templates.
    if (record.data.size() > kMaxSnapshotItems)
        return Refuse(fmt::format("{} items, more than {}", record.data.size(), kMaxSnapshotItems));
    // The range tests alone would let NaN through, as each comparison with it is false.
    if (!std::isfinite(record.HP) || record.HP < 1 || record.HP > kMaxHealth)
        return Refuse(fmt::format("maximum health {} is out of range", record.HP));
    if (!std::isfinite(record.Mp) || record.Mp < 0 || record.Mp > kMaxMana)
        return Refuse(fmt::format("maximum mana {} is out of range", record.Mp));
    if (record.Money < 0 || record.Money > kMaxMoney)
        return Refuse(fmt::format("gold {} is out of range", record.Money));

    struct Entry {
        SaveItemData data;
        ItemType type;
        TurnedShape shape;
    };
    std::vector<Entry> entries;
    for (SaveItemData item : record.data) {
        const auto row = Cfg::C::CItem::I(item.ItemID);
        if (!row) return Refuse(fmt::format("item {} has no row in the item table", item.ItemID));
        Platform::GameObject* prefab = Velk::Tool::AAResources::LoadAsset<Platform::GameObject>(row->MagicPath());
        const Item* model = prefab ? prefab->GetComponent<Item>() : nullptr;
        if (!model) return Refuse(fmt::format("item {} has no template at {}", item.ItemID, row->MagicPath()));
        if (grid.IsOutOfBounds(item.InventoryPos.x, item.InventoryPos.y))
            return Refuse(fmt::format("item {} lies at ({}, {}), outside the grid", item.ItemID, item.InventoryPos.x,
                                      item.InventoryPos.y));
        // The remainder keeps its sign in C++, hence the second step: -1 becomes -1 + 4 = 3, and 6
        // becomes 2.
        item.RotationState_int = ((item.RotationState_int % 4) + 4) % 4;
        entries.push_back({item, model->_ItemType, Turn(*model, item.RotationState_int)});
    }
    // Bags first, each group in list order, as the grid needs them to be placed.
    std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e.type == ItemType::Backpack; });
    Trial trial(grid);
    // Rebuilt from the entries, which hold their own copies, so that the new order and the
    // normalised rotations reach the caller.
    record.data.clear();
    for (const Entry& e : entries) {
        if (!trial.Place(e.shape, e.data.InventoryPos, e.type))
            return Refuse(fmt::format("item {} at ({}, {}) does not fit with the others", e.data.ItemID,
                                      e.data.InventoryPos.x, e.data.InventoryPos.y));
        record.data.push_back(e.data);
    }
    record.PlayerName = CleanPlayerName(record.PlayerName);
    return record;
}

}  // namespace Velk::Engine
