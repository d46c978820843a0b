/*
 * Lays one coloured marker on each occupied cell of an item and tints them while the item is
 * dragged, green where it would fit and red where it would not. The group builds its markers on
 * waking if none were assigned, then asks the item for a fit test on each update during a drag.
 * The last colour state is remembered so that sprites are repainted only when the answer changes.
 * Once the item is no longer dragged, the markers go white and updating can stop.
 */
#include "battle/grid/single_item_gird.hpp"

#include "battle/items/item.hpp"
#include "platform/assets/assets.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <fmt/format.h>

namespace Velk::Engine {

PLATFORM_COMPONENT(SingleItemGird, "SingleItemGird", Field("Model", &SingleItemGird::Model));
PLATFORM_COMPONENT(SingleItemGirdGroup, "SingleItemGirdGroup",
                   Field("AllSingleItemGird", &SingleItemGirdGroup::AllSingleItemGird),
                   Field("gridPrefab", &SingleItemGirdGroup::gridPrefab), Field("item", &SingleItemGirdGroup::item),
                   Field("cellSize", &SingleItemGirdGroup::cellSize));

namespace {
constexpr Platform::Color kWhite{1, 1, 1, 1};
constexpr Platform::Color kRed{1, 0, 0, 1};
constexpr Platform::Color kGreen{0, 1, 0, 1};
constexpr Platform::Color kYellow{1, 235.f / 255, 4.f / 255, 1};

void Paint(const Platform::Ref<Platform::SpriteRenderer>& model, Platform::Color color) {
    if (Platform::SpriteRenderer* sprite = model.Get()) sprite->color = color;
}
}  // namespace

void SingleItemGird::White() { Paint(Model, kWhite); }
void SingleItemGird::Red() { Paint(Model, kRed); }
void SingleItemGird::Green() { Paint(Model, kGreen); }

void SingleItemGirdGroup::Awake() {
    if (!item) item = gameObject().GetComponent<Item>();
    // Markers already assigned are kept, so a prepared group does not get a second set.
    if (AllSingleItemGird.empty()) BuildMarkers();
}

void SingleItemGirdGroup::BuildMarkers() {
    Item* owner = item.Get();
    if (!owner) return;
    Platform::Vec2 c;
    try {
        // FindCenter throws for a shape without an occupied cell, which here simply means there is
        // nothing to mark.
        c = owner->FindCenter();
    } catch (const std::exception&) {
        return;  // no occupied cell: no footprint
    }
    const float size = owner->CellSize;
    // First among the item's children, so the markers draw under its picture and show as a
    // coloured frame round each cell.
    Platform::GameObject* footprint = scene().CreateObject("Footprint", &gameObject());
    footprint->SetSiblingIndex(0);
    for (int i = 0; i < owner->L0(); ++i)
        for (int j = 0; j < owner->L1(); ++j) {
            if (owner->Sharp_Array[i][j] != 1) continue;
            Platform::GameObject* marker = scene().CreateObject(fmt::format("Gird{}_{}", i, j), footprint);
            // Cells are placed around the shape's centre, with y negated because j grows
            // downwards. For a centre of (0.5, 0) and size 1, cell (0, 0) sits at x -0.5 and cell
            // (1, 0) at x 0.5.
            marker->transform().SetLocalPosition({(float(i) - c.x) * size, -(float(j) - c.y) * size, 0});
            auto* sprite = marker->AddComponent<Platform::SpriteRenderer>();
            sprite->size = {size, size};
            sprite->sortingLayerName = "Item";
            auto* gird = marker->AddComponent<SingleItemGird>();
            gird->Model = sprite;
            gird->White();
            AllSingleItemGird.emplace_back(gird);
        }
}

void SingleItemGirdGroup::Update() {
    Item* owner = item.Get();
    if (!owner) return;
    if (owner->_ItemState != ItemState::Drag) {
        // White has to be set before updating stops, or the markers would keep the last drag
        // colour.
        SetAllGridsToWhite();
        // Nothing to do until the item is dragged again; it turns this back on then.
        if (&owner->gameObject() == &gameObject()) SetUpdating(false);
        return;
    }
    // During an animation the fit is not asked for and the markers keep the colour they have.
    if (owner->isAnimating) return;
    if (owner->TryAddItem().first) SetAllGridsToGreen();
    else SetAllGridsToRed();
}

void SingleItemGirdGroup::SetAllGridsToColor(Platform::Color color, GridColorState state) {
    // Only the state is compared, not the colour, so each state has to stand for a single colour.
    if (state == currentColorState) return;
    for (const auto& ref : AllSingleItemGird)
        if (SingleItemGird* gird = ref.Get()) Paint(gird->Model, color);
    currentColorState = state;
}

void SingleItemGirdGroup::SetAllGridsToGreen() { SetAllGridsToColor({0, 1, 0, 0.5f}, GridColorState::Green); }
void SingleItemGirdGroup::SetAllGridsToRed() { SetAllGridsToColor({1, 0, 0, 0.5f}, GridColorState::Red); }
void SingleItemGirdGroup::SetAllGridsToWhite() { SetAllGridsToColor({1, 1, 1, 0.5f}, GridColorState::White); }

// Destroys the old marker objects before forgetting them, then makes a prefab copy for each
// occupied cell. Without an item the list is left empty.
void SingleItemGirdGroup::GenerateGridsFromItem() {
    for (const auto& ref : AllSingleItemGird)
        if (SingleItemGird* gird = ref.Get()) scene().Destroy(&gird->gameObject());
    AllSingleItemGird.clear();
    Item* owner = item.Get();
    if (!owner) return;
    for (int i = 0; i < owner->L0(); ++i)
        for (int j = 0; j < owner->L1(); ++j)
            if (owner->Sharp_Array[i][j] == 1) CreateGrid(i, j, owner->CellSize, 1, {2, 2});
}

// Centre and offset are counted in cells and scaled afterwards: with the centre at (2, 2) and a
// cell size of 1, cell (0, 0) goes to (-2, 2). A value of 2 paints yellow, 1 green and anything
// else white; GenerateGridsFromItem passes 1.
void SingleItemGirdGroup::CreateGrid(int row, int col, float cellSize, int value, Platform::Vec2 center) {
    const Platform::GameObject* prefab = gridPrefab.Get();
    if (!prefab) return;
    Platform::GameObject* copy = Platform::Assets::Instantiate(*prefab, scene(), &gameObject());
    if (!copy) return;
    copy->transform().SetLocalPosition({(float(row) - center.x) * cellSize, (center.y - float(col)) * cellSize, 0});
    SingleItemGird* gird = copy->GetComponent<SingleItemGird>();
    if (!gird) return;
    Paint(gird->Model, value == 2 ? kYellow : value == 1 ? kGreen : kWhite);
    AllSingleItemGird.emplace_back(gird);
}

}  // namespace Velk::Engine
