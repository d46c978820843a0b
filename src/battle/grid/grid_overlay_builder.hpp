#pragma once
// The grid overlay builder `Test`: puts both fighters' tile maps at the top corners of the
// screen, builds the backpack and tool overlays over the player's grid, and colours the tool
// overlay from the held tool's per-cell view every frame.
#include "battle/holder_link.hpp"
#include "battle/items/input_state.hpp"
#include "battle/items/item.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "toolkit/super_singleton.hpp"

#include <string_view>
#include <vector>

namespace Platform {
class Tilemap;
}

namespace Velk::Engine {

class Inventory;
class SingleItemGirdInventory;

/// The overlay cells are children of the two parents and live with the scene; only the parents
/// are shown and hidden.
class Test : public Velk::Tool::SuperSingleton<Test> {
public:
    static constexpr std::string_view kTypeName = "Test";

    Platform::Ref<Platform::Tilemap> tilemap;
    Platform::Ref<Platform::Tilemap> Enemytilemap;
    Platform::Ref<Inventory> _inventory;
    /// One cell of the backpack overlay.
    Platform::Ref<Platform::GameObject> SingSlotPrefab;
    Platform::Ref<Platform::GameObject> BackPackParent;
    /// One cell of the tool overlay, carrying a SingleItemGirdInventory.
    Platform::Ref<Platform::GameObject> SingSlotGirdPrefab;
    Platform::Ref<Platform::GameObject> ToolParent;
    /// [x][y], the grid's X by Y.
    std::vector<std::vector<Platform::Ref<Platform::GameObject>>> backPackMatrix;
    std::vector<std::vector<Platform::Ref<Platform::GameObject>>> toolMatrix;
    std::vector<std::vector<Platform::Ref<SingleItemGirdInventory>>> singleItemGirdInventoryMatrix;

    /// Before the fighters place their start lists, which snap onto the moved tile maps.
    int ExecutionOrder() const override { return -100; }
    void Start() override;
    void Update() override;

    void OnInputStateChanged();
    void GenerateMatrix();
    void GenerateMatrixWithInventory();
    /// `colorMatrix` is X by Y, as Inventory::TryAddItemTwo answers.
    void SetInventoryMatrixColors(const ItemGrid& colorMatrix, bool canAdd);

private:
    HolderLink<InputStateHolder> inputState_;
};

}  // namespace Velk::Engine
