#pragma once
// Items made from the shipped templates through the shipped item table, and a grid to put them in.
#include "battle/grid/inventory.hpp"
#include "battle/items/item.hpp"
#include "battle/items/item_factory.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/env_guard.hpp"
#include "support/fighter_fixture.hpp"
#include "support/shipped_assets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Velk::Engine::Testing {

// Ids of the shipped items the tests name.
inline constexpr int kWoodenSword = 1001;      // tool, 武器, 1 by 2
inline constexpr int kClothBag = 1002;         // bag, 2 by 2
inline constexpr int kHealingHerb = 1003;      // tool, 食物, 1 by 1
inline constexpr int kIronSword = 1101;        // tool, 武器, 1 by 3
inline constexpr int kLeatherPouch = 1102;     // bag, 3 by 1
inline constexpr int kWoodenShield = 1103;     // tool, 护盾, 2 by 2
inline constexpr int kJadeCharm = 1201;        // tool, star spots on four sides, _StarType 武器
inline constexpr int kThunderTalisman = 1302;  // tool 1 by 2, star spots left and right, _StarType 0
inline constexpr int kSilkSatchel = 1402;      // bag, L-shape (0,0) (1,0) (2,0) (2,1)

/// A new, loose item of the row `id` at `at`, made as the game makes items; fails the test when
/// the row or its template is missing.
inline Item* MakeShippedItem(Platform::Scene& scene, int id, Platform::Vec3 at) {
    const ItemTemplate found = FindItemTemplate(id);
    EXPECT_TRUE(found.Found()) << "item " << id << ", template \"" << found.address << '"';
    Item* item = found.Found() ? MakeItem(found, scene) : nullptr;
    if (!item) return nullptr;
    item->transform().SetPosition(at);
    item->UpdatePositon_Transform();
    return item;
}

/// The mean fill of an item's cells: for a rectangular shape, the share of its picture shown filled.
inline float FillShown(const Item& item) {
    if (item.ModelCells.empty()) return 0;
    float sum = 0;
    for (const auto& [cell, row] : item.ModelCells) sum += cell.Get() ? cell->material().FillAmount() : 0;
    return sum / float(item.ModelCells.size());
}

/// The source tree's assets and tables, loaded fresh for each test and forgotten after it.
class ShippedItems : public ::testing::Test {
protected:
    void SetUp() override {
        UseShippedAssets(env_);
        grid = scene.CreateObject("Grid")->AddComponent<Inventory>();
        grid->InitializeSlots();
    }
    void TearDown() override { ForgetShippedAssets(); }

    /// A new item of the row `id`, in the scene at `at`; fails the test when there is none.
    Item* Make(int id, Platform::Vec3 at = {-20, 20, 0}) { return MakeShippedItem(scene, id, at); }

    /// Placed through the loaders' routine; none when it was not placed.
    Item* Place(int id, Vector3Int cell, int rotation = 0) { return grid->PlaceSavedItem({id, rotation, cell}); }

    /// (x, y) of every slot a tool (or, with `bags`, a bag) named `item` covers, x outer.
    std::vector<std::pair<int, int>> Covered(const Item* item, bool bags = false) const {
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x < grid->X; ++x)
            for (int y = 0; y < grid->Y; ++y) {
                const ItemSlotOne& s = grid->Slots[x][y];
                if ((bags ? s.BackPack_Item : s.Tool_Item) == item) cells.emplace_back(x, y);
            }
        return cells;
    }

    Platform::Log::Capture log;
    TestSupport::EnvGuard env_;
    Platform::Scene scene;
    Inventory* grid = nullptr;
};

}  // namespace Velk::Engine::Testing
