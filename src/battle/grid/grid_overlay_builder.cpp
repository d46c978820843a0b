/*
 * Places the two tilemaps at the screen corners, lays two sets of overlay cells over the player
 * grid, and shows one set or the other according to the item being dragged. Start() does the
 * placing and building once, and the input state event then switches the two parents. During a
 * tool drag, Update() asks the held item for its fit and repaints the tool overlay through the
 * component matrix cached at build time.
 */
#include "battle/grid/grid_overlay_builder.hpp"

#include "battle/grid/inventory.hpp"
#include "battle/grid/single_item_gird_inventory.hpp"
#include "platform/assets/assets.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/grid/tilemap.hpp"
#include "platform/render/camera.hpp"
#include "toolkit/camera_manager.hpp"

namespace Velk::Engine {

PLATFORM_COMPONENT(Test, "Test", Field("tilemap", &Test::tilemap), Field("Enemytilemap", &Test::Enemytilemap),
                   Field("_inventory", &Test::_inventory), Field("SingSlotPrefab", &Test::SingSlotPrefab),
                   Field("BackPackParent", &Test::BackPackParent),
                   Field("SingSlotGirdPrefab", &Test::SingSlotGirdPrefab), Field("ToolParent", &Test::ToolParent));

namespace {
constexpr float kOverlayZ = 0.72f;
constexpr Platform::Color kRed{1, 0, 0, 1};
constexpr Platform::Color kGreen{0, 1, 0, 1};
// The `f` suffix keeps the division in floating point; 235 / 255 in integers would be 0.
constexpr Platform::Color kYellow{1, 235.f / 255, 4.f / 255, 1};
constexpr Platform::Color kBlack{0, 0, 0, 1};
constexpr Platform::Color kGray{0.5f, 0.5f, 0.5f, 1};
// Alpha 0 makes a cell invisible while its object stays active, so it can be painted again in the
// next frame.
constexpr Platform::Color kClear{0, 0, 0, 0};

// Moves in x and y only. The corner points below lie on the camera's near plane, and taking their
// z would pull the tilemaps out of their own depth.
void KeepZ(Platform::Transform& t, Platform::Vec3 to) { t.SetPosition({to.x, to.y, t.Position().z}); }
}  // namespace

void Test::Start() {
    Velk::Tool::CameraManager* cameras = Velk::Tool::CameraManager::Instance();
    const Platform::Camera* camera = cameras ? cameras->Main_Camera.Get() : nullptr;
    if (camera) {
        const float near = camera->nearClipPlane;
        const float w = Platform::Camera::ScreenWidth(), h = Platform::Camera::ScreenHeight();
        // Screen y grows upwards here, so the top edge is the screen height, not 0.
        const Platform::Vec3 topLeft = camera->ScreenPointToWorld({0, h, near});
        const Platform::Vec3 topRight = camera->ScreenPointToWorld({w, h, near});
        if (Platform::Tilemap* own = tilemap.Get()) KeepZ(own->transform(), topLeft);
        if (Platform::Tilemap* enemy = Enemytilemap.Get()) {
            // This move must come first, because CellToWorld() below measures from the tilemap's
            // current position. With unrotated cells 1 wide and no gaps, a corner at x = 10 puts
            // the origin at x = 1, and columns 0 to 8 end at the corner.
            KeepZ(enemy->transform(), topRight);
            // Nine cells back along its x axis, from where it stands now.
            KeepZ(enemy->transform(), enemy->CellToWorld({-9, 0, 0}));
        }
    } else {
        Platform::Log::Warning("Test: no main camera; the grids stay where the scene put them");
    }
    // Building follows the moves because cell centres are read from the tilemap's layout once;
    // built earlier, the overlays would stand at the old place.
    GenerateMatrix();
    GenerateMatrixWithInventory();
    // Both overlays start hidden; OnInputStateChanged() shows them from then on.
    if (Platform::GameObject* parent = BackPackParent.Get()) parent->SetActive(false);
    if (Platform::GameObject* parent = ToolParent.Get()) parent->SetActive(false);
    if (InputStateHolder* input = inputState_.Get(scene()))
        input->OnStateChange.Add(*this, [this] { OnInputStateChanged(); });
}

void Test::OnInputStateChanged() {
    InputStateHolder* input = inputState_.Get(scene());
    // With no input holder the state counts as None, which hides both overlays.
    const InputState state = input ? input->CurrentState() : InputState::None;
    if (Platform::GameObject* parent = BackPackParent.Get())
        parent->SetActive(state == InputState::DraggingBackpackItem);
    if (Platform::GameObject* parent = ToolParent.Get()) parent->SetActive(state == InputState::DraggingToolItem);
}

namespace {
// One overlay: a copy of `prefab` on the world centre of every cell, under `parent`.
std::vector<std::vector<Platform::Ref<Platform::GameObject>>> BuildOverlay(Platform::Scene& scene,
                                                                           const Inventory& grid,
                                                                           const Platform::Tilemap* map,
                                                                           const Platform::GameObject* prefab,
                                                                           Platform::GameObject* parent) {
    // Indexed [x][y]: a grid of 9 by 7 gives 9 columns of 7 entries. A negative size counts as 0.
    // The shape is the same without a prefab, only with empty references, so callers can index it
    // either way.
    std::vector<std::vector<Platform::Ref<Platform::GameObject>>> matrix(
        static_cast<std::size_t>(std::max(grid.X, 0)),
        std::vector<Platform::Ref<Platform::GameObject>>(static_cast<std::size_t>(std::max(grid.Y, 0))));
    if (!prefab) return matrix;
    // The tilemap's layout is preferred, as it is the one moved to the screen corner; the grid's
    // own layout serves when no tilemap is set.
    const Platform::GridLayout layout = map ? map->Layout() : grid.Layout();
    for (int x = 0; x < grid.X; ++x)
        for (int y = 0; y < grid.Y; ++y) {
            Platform::GameObject* cell = Platform::Assets::Instantiate(*prefab, scene);
            // A failed copy leaves its entry empty, so readers of the matrix must test each
            // reference.
            if (!cell) continue;
            Platform::Vec3 at = layout.GetCellCenterWorld({x, y, 0});
            // Replaces the layout's depth, putting all overlay cells on one plane.
            at.z = kOverlayZ;
            cell->transform().SetPosition(at);
            if (parent) cell->SetParent(parent, true);
            matrix[x][y] = cell;
        }
    return matrix;
}
}  // namespace

void Test::GenerateMatrix() {
    const Inventory* grid = _inventory.Get();
    if (!grid) {
        Platform::Log::Warning("Test: no player grid; no overlays");
        return;
    }
    backPackMatrix = BuildOverlay(scene(), *grid, tilemap.Get(), SingSlotPrefab.Get(), BackPackParent.Get());
}

void Test::GenerateMatrixWithInventory() {
    const Inventory* grid = _inventory.Get();
    if (!grid) return;
    toolMatrix = BuildOverlay(scene(), *grid, tilemap.Get(), SingSlotGirdPrefab.Get(), ToolParent.Get());
    // Takes the shape of toolMatrix. An entry stays empty where the cell is missing or has no
    // SingleItemGirdInventory, and painting skips it.
    singleItemGirdInventoryMatrix.assign(toolMatrix.size(), {});
    for (std::size_t x = 0; x < toolMatrix.size(); ++x) {
        singleItemGirdInventoryMatrix[x].resize(toolMatrix[x].size());
        for (std::size_t y = 0; y < toolMatrix[x].size(); ++y)
            if (Platform::GameObject* cell = toolMatrix[x][y].Get())
                singleItemGirdInventoryMatrix[x][y] = cell->GetComponent<SingleItemGirdInventory>();
    }
}

void Test::Update() {
    InputStateHolder* input = inputState_.Get(scene());
    // The fit changes as the item moves, without a state event, so it is polled every frame. Only
    // tool drags are painted; the backpack overlay is just shown and hidden.
    if (!input || input->CurrentState() != InputState::DraggingToolItem) return;
    Item* held = input->currentItem.Get();
    // While the item animates, the colours of the last painted frame stay.
    if (!held || held->isAnimating) return;
    const FitResult fit = held->TryAddItemTwo();
    // The pair holds the verdict first and the cell codes second, the reverse of the parameter
    // order here.
    SetInventoryMatrixColors(fit.second, fit.first);
}

void Test::SetInventoryMatrixColors(const ItemGrid& colorMatrix, bool canAdd) {
    const Inventory* grid = _inventory.Get();
    if (!grid) return;
    for (int x = 0; x < grid->X; ++x)
        for (int y = 0; y < grid->Y; ++y) {
            // Starting from clear wipes the previous frame: a cell with code 0, or one outside
            // colorMatrix, becomes transparent instead of keeping its old colour.
            Platform::Color color = kClear;
            // colorMatrix may be smaller than the grid or have uneven columns, so both indices are
            // checked, x before y.
            const bool inside = x < static_cast<int>(colorMatrix.size()) &&
                                y < static_cast<int>(colorMatrix[static_cast<std::size_t>(x)].size());
            if (inside) {
                const ItemSlotOne* slot = grid->Slot(x, y);
                switch (colorMatrix[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
                    case 1:
                        // Code 1 follows the verdict for the whole item: these cells turn green or
                        // red together.
                        color = canAdd ? kGreen : kRed;
                        break;
                    case 2:
                        // Code 2 is judged cell by cell and ignores canAdd. An empty or absent
                        // slot is yellow, an occupied one red, even when the code 1 cells are
                        // green.
                        color = !slot || slot->IsEmpty ? kYellow : kRed;
                        break;
                    case 3:
                        color = kBlack;
                        break;
                    case 4:
                        color = kGray;
                        break;
                    default:
                        break;
                }
            }
            // The overlay keeps the size it was built with, while the loop uses the grid's current
            // size. Testing x first keeps the inner lookup in range.
            if (x >= static_cast<int>(singleItemGirdInventoryMatrix.size()) ||
                y >= static_cast<int>(singleItemGirdInventoryMatrix[static_cast<std::size_t>(x)].size()))
                continue;
            if (SingleItemGirdInventory* cell =
                    singleItemGirdInventoryMatrix[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].Get())
                cell->SetColor(color);
        }
}

}  // namespace Velk::Engine
