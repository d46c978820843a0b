/*
 * Takes an item from template to placed piece: builds its picture, turns its shape, switches its
 * state and moves it in and out of grids. Sharp_Array is what these steps share: the first index
 * runs right, the second down, 1 is an occupied cell and 2 a star spot, and picture, marker, name
 * and grid queries are worked out from it. Awake has to run first, since it fills the array and
 * builds the model. ChangeState then leaves the old grid, applies body, layer and drawing order,
 * and lays out the name.
 */
#include "battle/items/item.hpp"

#include "battle/items/fill_item_ability.hpp"
#include "battle/grid/inventory.hpp"
#include "battle/grid/single_item_gird.hpp"
#include "battle/items/item_ability.hpp"
#include "battle/items/show_str_item_ability.hpp"
#include "battle/skills/skill_item_ability.hpp"
#include "battle/items/star_ability.hpp"
#include "battle/items/weapon_item_ability.hpp"
#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/body.hpp"
#include "platform/physics/collision_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/core/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Velk::Engine {

PLATFORM_COMPONENT(Item, "Item", Field("ItemID", &Item::ItemID), Field("ItemName", &Item::ItemName),
                   Field("_ItemType", &Item::_ItemType), Field("_ItemTag", &Item::_ItemTag),
                   Field("_StarType", &Item::_StarType), Field("ItemColor", &Item::ItemColor),
                   Field("price", &Item::price), Field("_ShowStrItemAbility", &Item::_ShowStrItemAbility),
                   Field("_SkillItemAbility", &Item::_SkillItemAbility), Field("_StarAbility", &Item::_StarAbility),
                   Field("_WeaponItemAbility", &Item::_WeaponItemAbility),
                   Field("_FillItemAbility", &Item::_FillItemAbility), Field("CellSize", &Item::CellSize),
                   Field("Sharp_List", &Item::Sharp_List), Field("Sharp_Array", &Item::Sharp_Array),
                   Field("RotationState_int", &Item::RotationState_int), Field("InventoryPos", &Item::InventoryPos),
                   Field("ModelRenderer", &Item::ModelRenderer), Field("rb", &Item::rb),
                   Field("Positon_Transform", &Item::Positon_Transform), Field("SharpCount", &Item::SharpCount),
                   Field("Up_int", &Item::Up_int));

namespace {

// A template that breaks these yields no item: the grid and the press rely on them.
[[maybe_unused]] const bool kItemCheck = [] {
    // The surrounding lambda runs once at program start to register the check; the bool exists
    // only to trigger that. Problems are collected rather than stopping at the first.
    Platform::Types::AddCheck<Item>([](const Item& item, Platform::Problems& problems) {
        const int l0 = item.L0(), l1 = item.L1();
        bool rectangular = l0 > 0 && l1 > 0;
        for (const auto& row : item.Sharp_Array) rectangular = rectangular && static_cast<int>(row.size()) == l1;
        if (!rectangular) problems.Add("Item.Sharp_Array: the shape must be L0 rows of the same L1 > 0 numbers");
        else if (static_cast<int>(item.Sharp_List.size()) != l0 * l1)
            problems.Add(
                fmt::format("Item.Sharp_List: {} numbers for a {} by {} shape", item.Sharp_List.size(), l0, l1));
        // Only 1s count towards SharpCount. The 2 by 3 shape 1, 1, 0, 2, 1, 0 needs a SharpCount
        // of 3; its star spot is left out.
        int occupied = 0;
        for (int v : item.Sharp_List) {
            if (v < 0 || v > 2) problems.Add(fmt::format("Item.Sharp_List: {} is no shape element (0, 1 or 2)", v));
            occupied += v == 1 ? 1 : 0;
        }
        if (occupied == 0) problems.Add("Item.Sharp_List: the shape has no occupied cell");
        else if (occupied != item.SharpCount)
            problems.Add(
                fmt::format("Item.SharpCount: {} for a shape of {} occupied cells", item.SharpCount, occupied));
        if (!item._SkillItemAbility) problems.Add("Item._SkillItemAbility: every item needs a skill ability");
        if (!item._ShowStrItemAbility) problems.Add("Item._ShowStrItemAbility: every item needs a text ability");
    });
    return true;
}();

// Quality colours, as the description text colours them; bags in leather.
Platform::Color ModelColor(const Item& item) {
    // Bags ignore ItemColor. For a tool, a value outside 1 to 5, such as 0, takes the default
    // colour.
    if (item._ItemType == ItemType::Backpack) return Platform::Color::FromRgba8(0x7A, 0x5A, 0x36);
    switch (item.ItemColor) {
        case 1:
            return Platform::Color::FromRgba8(0x80, 0x80, 0x80);
        case 2:
            return Platform::Color::FromRgba8(0x2E, 0xA0, 0x4A);
        case 3:
            return Platform::Color::FromRgba8(0x8A, 0x2B, 0xE2);
        case 4:
            return Platform::Color::FromRgba8(0xE0, 0x8A, 0x00);
        case 5:
            return Platform::Color::FromRgba8(0xD0, 0x3A, 0x10);
        default:
            return Platform::Color::FromRgba8(0xC9, 0xA4, 0x5C);
    }
}

// Every active renderer of the object and its children, in hierarchy order.
template <typename F>
void ForEachRenderer(Platform::GameObject& object, F&& fn) {
    // An inactive object leaves out its whole subtree, while a disabled component is skipped
    // alone. fn gets the layer name and order by reference, which lets SetSortingOrder write them.
    if (!object.activeInHierarchy()) return;
    object.ForEachComponent([&](Platform::Component& c) {
        if (!c.enabled()) return;
        if (auto* sprite = dynamic_cast<Platform::SpriteRenderer*>(&c))
            fn(c, sprite->sortingLayerName, sprite->sortingOrder);
        else if (auto* text = dynamic_cast<Platform::TextMesh*>(&c)) fn(c, text->sortingLayerName, text->sortingOrder);
    });
    for (Platform::GameObject* child : object.Children()) ForEachRenderer(*child, fn);
}

// Names are drawn this many cells high at most, and never smaller than the least size; a name
// that would need less is shortened instead.
constexpr float kNameSize = 0.28f;
constexpr float kLeastNameSize = 0.17f;
// The share of the item's width a name may take.
constexpr float kNameWidthShare = 0.88f;

// How wide a text runs, in font sizes: a Chinese character takes a whole size, ASCII about half.
float Ems(std::string_view text) {
    float ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!Platform::Text::StartsCodePoint(byte)) continue;
        // Two ASCII letters and one Chinese character make 0.6 + 0.6 + 1 = 2.2.
        ems += byte < 0x80 ? 0.6f : 1.0f;
    }
    return ems;
}

// The name at the largest size up to kNameSize that fits `width`; at the least size, as many of
// its characters as fit, followed by an ellipsis.
std::pair<std::string, float> FitName(const std::string& name, float width, float cellSize) {
    // With cellSize 1 and width 0.88, four Chinese characters give 0.88 / 4 = 0.22 and are drawn
    // whole. Six would give about 0.147, under the least 0.17, so characters are dropped until the
    // rest fits at 0.17: four and the ellipsis take 0.85.
    const float ems = Ems(name);
    // An empty name returns here, before the division by ems.
    if (ems <= 0) return {name, cellSize * kNameSize};
    const float size = std::min(cellSize * kNameSize, width / ems);
    if (size >= cellSize * kLeastNameSize) return {name, size};
    const float least = cellSize * kLeastNameSize;
    const std::string ellipsis = "…";
    for (std::size_t keep = Platform::Text::CodePoints(name); keep > 0; --keep) {
        std::string shortened = name.substr(0, Platform::Text::CodePointEnd(name, keep - 1)) + ellipsis;
        if (Ems(shortened) * least <= width || keep == 1) return {shortened, least};
    }
    return {ellipsis, least};
}

// Columns from the first to the last occupied one, in the shape's present orientation.
int OccupiedColumns(const ItemGrid& shape) {
    // The first index of the shape is the column on the screen. Gaps inside the span count:
    // occupied columns 0 and 2 give 3. A shape with no occupied cell counts as one column, so the
    // name's width does not become zero.
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(shape.size()); ++i)
        if (std::find(shape[i].begin(), shape[i].end(), 1) != shape[i].end()) {
            if (first < 0) first = i;
            last = i;
        }
    return first < 0 ? 1 : last - first + 1;
}

bool Holds(const std::vector<Platform::Ref<Item>>& list, const Item* item) {
    return std::any_of(list.begin(), list.end(), [item](const Platform::Ref<Item>& r) { return r == item; });
}

}  // namespace

// The order matters: the shape array must be filled before BuildModel and the marker read it, and
// the model must exist before ChangeState sets the layer on its renderers. The first loop gives
// each ability an Owner and Init runs last, so an Init finds the item complete.
void Item::Awake() {
    ListToArray();
    if (!Positon_Transform) Positon_Transform = &scene().CreateObject("Root", &gameObject())->transform();
    for (ItemAbility* ability : gameObject().GetComponents<ItemAbility>())
        if (!ability->Owner) ability->Owner = this;
    if (!_StarAbility) _StarAbility = gameObject().GetComponent<StarAbility>();
    if (!_WeaponItemAbility) _WeaponItemAbility = gameObject().GetComponent<WeaponItemAbility>();
    if (!_FillItemAbility) _FillItemAbility = gameObject().GetComponent<FillItemAbility>();
    BuildModel();
    // BackPackInItem_ListInfo raises UpBackpack after refilling its list, so the name then moves
    // off cells that tools cover.
    UpBackpack.Add(*this, [this] { LayoutName(); });
    ChangeState(ItemState::Normal);
    UpdatePositon_Transform();
    ItemAbility_List.clear();
    for (ItemAbility* ability : gameObject().GetComponents<ItemAbility>()) ItemAbility_List.emplace_back(ability);
    for (const auto& ability : ItemAbility_List)
        if (ItemAbility* a = ability.Get()) a->Init();
}

void Item::OnDestroy() {
    // Raised while the list still names the partners, so that listeners can read who they were.
    if (!StarItem_List.empty()) DownStar.Raise();
    StarItem_List.clear();
    BackPackInItem_List.clear();
}

void Item::BuildModel() {
    if (!gameObject().Find("Model")) {  // a copy of a live item brings its own
        // Positions are measured from the middle of the occupied cells, which puts the item's
        // origin there. A shape two cells wide has c.x = 0.5, so its cells lie at -0.5 and +0.5
        // CellSize. y is negated because j counts downwards.
        const Platform::Vec2 c = FindCenter();
        Platform::GameObject* model = scene().CreateObject("Model", &gameObject());
        const Platform::Color color = ModelColor(*this);
        for (int i = 0; i < L0(); ++i)
            for (int j = 0; j < L1(); ++j) {
                const int v = Sharp_Array[i][j];
                if (v != 1 && v != 2) continue;
                Platform::GameObject* cell = scene().CreateObject(fmt::format("Cell{}_{}", i, j), model);
                cell->transform().SetLocalPosition({(float(i) - c.x) * CellSize, -(float(j) - c.y) * CellSize, 0});
                auto* sprite = cell->AddComponent<Platform::SpriteRenderer>();
                sprite->sortingLayerName = "Item";
                if (v == 1) {
                    sprite->color = color;
                    sprite->size = {CellSize * 0.94f, CellSize * 0.94f};
                    // The collider is also how FindModelParts and LayoutName tell an occupied cell
                    // from a star spot, which has none. It spans the full cell, so neighbouring
                    // colliders meet although the pictures leave a gap.
                    cell->AddComponent<Platform::BoxCollider2D>()->size = {CellSize, CellSize};
                    if (!ModelRenderer) ModelRenderer = sprite;
                } else {
                    sprite->color = {1.0f, 0.9f, 0.4f, 0.35f};
                    sprite->size = {CellSize * 0.3f, CellSize * 0.3f};
                }
            }
        // The template's picture of the footprint lies over the cells and under the name.
        if (Platform::GameObject* picture = gameObject().Find("Picture")) picture->SetParent(model, false);
        // SetSortingOrder numbers renderers in hierarchy order, so the name is created after the
        // cells and the picture to get the highest number.
        Platform::GameObject* label = scene().CreateObject("Name", model);
        auto* text = label->AddComponent<Platform::TextMesh>();
        text->size = CellSize * kNameSize;
        text->sortingLayerName = "Item";
    }
    FindModelParts();
}

// Reads the parts back from the hierarchy, so it works the same for a model just built and for one
// that came with a copy. Rows count up from 0 at the lowest occupied cell. They use local
// positions, which a turn of the item leaves unchanged: local y of 0.5 and -0.5 with CellSize 1
// give rows 1 and 0.
void Item::FindModelParts() {
    Platform::GameObject* model = gameObject().Find("Model");
    if (!model) return;
    ModelRoot = &model->transform();
    ModelCells.clear();
    float bottom = 0;
    bool any = false;
    for (Platform::GameObject* child : model->Children())
        if (child->GetComponent<Platform::BoxCollider2D>() && child->GetComponent<Platform::SpriteRenderer>()) {
            const float y = child->transform().LocalPosition().y;
            bottom = any ? std::min(bottom, y) : y;
            any = true;
        }
    for (Platform::GameObject* child : model->Children()) {
        auto* sprite = child->GetComponent<Platform::SpriteRenderer>();
        if (!sprite || !child->GetComponent<Platform::BoxCollider2D>()) continue;
        const float rows = (child->transform().LocalPosition().y - bottom) / (CellSize > 0 ? CellSize : 1.f);
        ModelCells.emplace_back(sprite, static_cast<int>(std::lround(rows)));
    }
    if (Platform::GameObject* label = model->Find("Name")) NameLabel = label->GetComponent<Platform::TextMesh>();
}

// Runs again after a change of state, a turn or a change of the tools on a bag, since each can
// alter where the name fits. A bag with tools on it gets its name on a free cell; otherwise the
// name sits at the item's origin and may use the shape's whole column span.
void Item::LayoutName() {
    Platform::TextMesh* label = NameLabel.Get();
    if (!label) return;
    const bool bag = _ItemType == ItemType::Backpack;
    const Inventory* grid = _ItemState == ItemState::BackPack ? Owner.Get() : nullptr;
    const bool carrying = _ItemState == ItemState::Drag && !OtherItem_List.empty();
    const bool holds = grid && std::any_of(BackPackInItem_List.begin(), BackPackInItem_List.end(),
                                           [](const Platform::Ref<Item>& r) { return r.Get() != nullptr; });
    const Platform::Vec3 at = transform().Position();

    // Whether a tool lies on the bag's cell: a placed bag asks its grid's slots; a dragged one
    // looks where the tools it carries (its children now) are drawn.
    const Vector3Int origin = grid ? grid->GetInventoryPosition(*this) : Vector3Int{};
    const Platform::Vec2 c = FindCenter();
    auto taken = [&](const Platform::GameObject& cell) {
        const Platform::Vec3 p = cell.transform().Position();
        if (grid) {
            // Turns a world offset back into shape indices, the reverse of the placing in
            // BuildModel. In a full 2 by 2 shape c is (0.5, 0.5), so a cell half a cell right and
            // half a cell up gives i = 1, j = 0. Rounding absorbs small float errors.
            const Platform::Vec3 offset = p - at;
            const int i = int(std::lround(c.x + offset.x / CellSize)), j = int(std::lround(c.y - offset.y / CellSize));
            const ItemSlotOne* slot = grid->Slot(origin.x + i, origin.y + j);
            // A cell without a slot counts as taken, so the name is not put there.
            return !slot || !slot->IsEmpty;
        }
        for (const auto& ref : OtherItem_List)
            if (const Item* tool = ref.Get())
                for (const auto& [sprite, row] : tool->ModelCells)
                    if (const Platform::SpriteRenderer* s = sprite.Get()) {
                        const Platform::Vec3 q = s->transform().Position();
                        // Less than half a cell apart on both axes means the same cell.
                        if (std::abs(q.x - p.x) < CellSize / 2 && std::abs(q.y - p.y) < CellSize / 2) return true;
                    }
        return false;
    };

    // A star spot beyond the grid's edge can never take a partner: its mark is hidden while the
    // item lies in a grid, so the marks do not float beside the backpack.
    if (Platform::GameObject* model = gameObject().Find("Model"))
        for (Platform::GameObject* cell : model->Children()) {
            auto* mark = cell->GetComponent<Platform::SpriteRenderer>();
            // Star marks are the children with a sprite, no collider and a name that starts with
            // "Cell"; the last test leaves out the picture.
            if (!mark || cell->GetComponent<Platform::BoxCollider2D>() || !cell->name.starts_with("Cell")) continue;
            bool inside = true;
            if (grid) {
                const Platform::Vec3 offset = cell->transform().Position() - at;
                const int i = int(std::lround(c.x + offset.x / CellSize)),
                          j = int(std::lround(c.y - offset.y / CellSize));
                inside = !grid->IsOutOfBounds(origin.x + i, origin.y + j);
            }
            // For an item in no grid, inside stays true, so marks hidden earlier come back.
            mark->SetEnabled(inside);
        }

    float width = CellSize * float(OccupiedColumns(Sharp_Array));
    Platform::Vec3 place{};
    std::string name = ItemName;
    if (bag && (holds || carrying)) {
        // On the free cell nearest the middle, one cell wide; none when every cell is taken.
        Platform::GameObject* best = nullptr;
        float bestDistance = 0;
        for (const auto& [sprite, row] : ModelCells) {
            Platform::SpriteRenderer* cellSprite = sprite.Get();
            if (!cellSprite || taken(cellSprite->gameObject())) continue;
            const Platform::Vec3 offset = cellSprite->transform().Position() - at;
            const float distance = offset.x * offset.x + offset.y * offset.y;
            // The margin keeps the earlier cell when two are equally near, so rounding noise in
            // world positions cannot switch the choice.
            if (!best || distance < bestDistance - 1e-4f) {
                best = &cellSprite->gameObject();
                bestDistance = distance;
            }
        }
        // Cells and label are both children of the model, so the cell's local position serves the
        // label as it is.
        if (!best) name.clear();
        else place = best->transform().LocalPosition();
        width = CellSize;
    }
    label->transform().SetLocalPosition({place.x, place.y, 0});
    const auto [text, size] = FitName(name, width * kNameWidthShare, CellSize);
    label->text = text;
    label->size = size;
}

// Removal comes first, while _ItemState still tells that the item lies in a grid; a change from
// BackPack to BackPack takes it off the grid too. LayoutName comes last because it reads the new
// state.
void Item::ChangeState(ItemState itemState) {
    if (_ItemState == ItemState::BackPack) {
        OnExitBackpack();
        // The grid that holds it, which for a fighter's own items is the player's grid.
        if (Inventory* grid = Owner.Get()) grid->RemoveItem(*this);
    }
    _ItemState = itemState;
    // The markers show whether the item fits only while it is dragged.
    if (itemState == ItemState::Drag)
        if (SingleItemGirdGroup* group = gameObject().GetComponent<SingleItemGirdGroup>()) group->SetUpdating(true);
    UpdateState();
    if (itemState == ItemState::BackPack) OnEnterBackpack();
    LayoutName();
}

// Physics changes nothing here. Normal frees the body to move and keeps the drawing order of the
// state before.
void Item::UpdateState() {
    const bool bag = _ItemType == ItemType::Backpack;
    auto body = [this](Platform::BodyType type) {
        if (Platform::Rigidbody2D* body = rb.Get()) body->bodyType = type;
    };
    switch (_ItemState) {
        case ItemState::Store:
        case ItemState::BackPack:
            body(Platform::BodyType::Static);
            SetLayer("NoneColliderItem");
            // The base orders keep groups apart: placed bags start at 0, placed tools at 30, a
            // dragged bag at 50 and a dragged tool at 100. Each renderer takes one number, so a
            // bag with more than 30 would reach into the orders of placed tools.
            SetSortingOrder(bag ? 0 : 30);
            break;
        case ItemState::Physics:
            break;
        case ItemState::Drag:
            body(Platform::BodyType::Static);
            SetLayer("NoneColliderItem");
            SetSortingOrder(bag ? 50 : 100);
            // A free body may have tilted, so a drag turns the item back to its quarter turn:
            // state 1 ends at -90 degrees.
            rotateTween = Platform::Tweens::Rotate(transform(), -90.f * float(RotationState_int), 0.3f);
            break;
        case ItemState::Normal:
            body(Platform::BodyType::Dynamic);
            SetLayer("Item");
            break;
    }
}

void Item::OnEnterBackpack() { Platform::Log::Info(gameObject().name + " has entered the backpack."); }

void Item::OnExitBackpack() { Platform::Log::Info(gameObject().name + " has exited the backpack."); }

// Sets the layer on objects with an active renderer. An occupied cell has its sprite and collider
// on one object, so the collider changes layer with it. An unknown name leaves the layers as they
// were.
void Item::SetLayer(const std::string& layerName) {
    const std::optional<int> layer = Platform::CollisionLayers::Find(layerName);
    if (!layer) {
        Platform::Log::Warning("no collision layer \"{}\"", layerName);
        return;
    }
    ForEachRenderer(gameObject(), [&](Platform::Component& c, std::string&, int&) { c.gameObject().layer = *layer; });
}

// Each renderer gets its own number: from 30, the first three take 30, 31 and 32. Child objects
// are walked too, so tools attached to a bag are numbered along with it.
void Item::SetSortingOrder(int order) {
    int k = 0;
    ForEachRenderer(gameObject(), [&](Platform::Component&, std::string& layerName, int& sortingOrder) {
        layerName = "Item";
        sortingOrder = order + k++;
    });
}

// The shape turns at once, while the picture follows over 0.15 s if modelRotate is true. With
// false only the shape, marker and name change, which suits carried tools: their pictures have
// already turned with the bag.
void Item::RotateObject(bool modelRotate) {
    RotationState_int = (RotationState_int + 1) % 4;
    RotateArray90DegreesCounterClockwise();
    if (modelRotate) {
        isAnimating = true;
        if (rotateTween.IsActive()) rotateTween.Kill(true);
        Platform::Ref<Item> self = this;
        rotateTween = Platform::Tweens::Rotate(transform(), -90.f * float(RotationState_int), 0.15f)
                          .SetEase(Platform::Ease::InOutQuad)
                          .OnComplete([self] {
                              Item* item = self.Get();
                              if (!item) return;
                              item->isAnimating = false;
                              // A marker under the item is carried along by the turn, so it is
                              // placed anew once the turn ends.
                              item->UpdatePositon_Transform();
                              // Carried tools turned on the screen as the bag's children; now their shapes.
                              const auto carried = item->OtherItem_List;
                              // The loop walks a copy, so a change to OtherItem_List during these
                              // calls cannot upset it.
                              for (const auto& ref : carried)
                                  if (Item* tool = ref.Get()) tool->RotateObject(false);
                          });
    } else {
        UpdatePositon_Transform();
    }
    UpdatePositon_Transform();
    LayoutName();
}

// Applies the turns to the shape as it stands, so the shape must still be unturned on entry. State
// 2 turns the array twice and sets -180 degrees, without a tween.
void Item::InstantRotateTo(int targetRotationState) {
    const int s = targetRotationState % 4;
    RotationState_int = s;
    for (int k = 0; k < s; ++k) RotateArray90DegreesCounterClockwise();
    transform().SetLocalRotation(-90.f * float(s));
    UpdatePositon_Transform();
    LayoutName();
}

// Moves element (i, j) to (l1 - 1 - j, i), so an l0 by l1 shape becomes l1 by l0. As the second
// index runs down, a bar of three columns becomes one column of three, and its right end (2, 0)
// goes to the bottom, (0, 2).
void Item::RotateArray90DegreesCounterClockwise() {
    const int l0 = L0(), l1 = L1();
    ItemGrid turned(static_cast<std::size_t>(l1), std::vector<int>(static_cast<std::size_t>(l0), 0));
    for (int i = 0; i < l0; ++i)
        for (int j = 0; j < l1 && j < static_cast<int>(Sharp_Array[i].size()); ++j)
            turned[l1 - 1 - j][i] = Sharp_Array[i][j];
    Sharp_Array = std::move(turned);
}

// Puts the marker on the middle of the root cell. The item's rotation is not needed, since
// Sharp_Array is already turned. With root (0, 0), centre (0.5, 0.5) and CellSize 1, the marker
// lies 0.5 left of and 0.5 above the item's position.
void Item::UpdatePositon_Transform() {
    Platform::Transform* marker = Positon_Transform.Get();
    if (!marker) return;
    const Platform::Vec2 c = FindCenter();
    const Vector3Int r = RootPosition();
    const Platform::Vec3 p = transform().Position();
    marker->SetPosition({p.x + CellSize * (float(r.x) - c.x), p.y - CellSize * (float(r.y) - c.y), p.z});
}

// Moves the item so that its marker, not its own origin, lands on newPosition. With the item at x
// = 5, the marker at 4.5 and a target of 2.5, the item goes to 3.
void Item::MoveItem(Platform::Vec3 newPosition) {
    const Platform::Transform* marker = Positon_Transform.Get();
    const Platform::Vec3 from = marker ? marker->Position() : transform().Position();
    transform().SetPosition(transform().Position() + (newPosition - from));
}

// Finds the first occupied cell, or the last for a negative direction, going column by column.
// With cells (0, 1) and (1, 0) the first is (0, 1), as the column decides before the row. Without
// an occupied cell a default position comes back.
Vector3Int Item::GetPosition(int direction) const {
    const int l0 = L0(), l1 = L1();
    if (direction >= 0) {
        for (int i = 0; i < l0; ++i)
            for (int j = 0; j < l1; ++j)
                if (Sharp_Array[i][j] == 1) return {i, j, 0};
    } else {
        for (int i = l0 - 1; i >= 0; --i)
            for (int j = l1 - 1; j >= 0; --j)
                if (Sharp_Array[i][j] == 1) return {i, j, 0};
    }
    return {};
}

// The middle of the box around the occupied cells, in shape indices; star spots do not shift it.
// Columns 0 to 2 and rows 0 to 1 give (1, 0.5). It throws when no cell is occupied, a shape the
// template check reports.
Platform::Vec2 Item::FindCenter() const {
    int minI = 0, maxI = 0, minJ = 0, maxJ = 0;
    bool any = false;
    for (int i = 0; i < L0(); ++i)
        for (int j = 0; j < static_cast<int>(Sharp_Array[i].size()); ++j) {
            if (Sharp_Array[i][j] != 1) continue;
            if (!any) {
                minI = maxI = i;
                minJ = maxJ = j;
                any = true;
            }
            minI = std::min(minI, i);
            maxI = std::max(maxI, i);
            minJ = std::min(minJ, j);
            maxJ = std::max(maxJ, j);
        }
    if (!any) throw std::runtime_error("未找到值为1的点。");
    return {float(minI + maxI) * 0.5f, float(minJ + maxJ) * 0.5f};
}

// Element (i, j) is entry i * l1 + j of the list: in a 2 by 3 shape, (1, 2) is entry 5. The sizes
// come from the array, which is left untouched when the list has another length.
void Item::ListToArray() {
    const int l0 = L0(), l1 = L1();
    if (static_cast<int>(Sharp_List.size()) != l0 * l1) {
        Platform::Log::Error("List count does not match array length.");
        return;
    }
    for (int i = 0; i < l0; ++i) {
        Sharp_Array[i].resize(static_cast<std::size_t>(l1));
        for (int j = 0; j < l1; ++j) Sharp_Array[i][j] = Sharp_List[static_cast<std::size_t>(i * l1 + j)];
    }
    Platform::Log::Info("List has been converted to Array.");
}

// The reverse of ListToArray, for the shape in its present orientation; SharpCount is counted
// anew.
void Item::ArrayToList() {
    SharpCount = 0;
    Sharp_List.clear();
    for (const auto& row : Sharp_Array)
        for (int v : row) {
            Sharp_List.push_back(v);
            if (v == 1) ++SharpCount;
        }
    Platform::Log::Info("Array has been converted to List.");
}

// Marks the star spots of the item as placed at (X, y): 3 with a partner, 4 without, and 0 for
// other cells and spots that have no slot. A star at (0, 2) of an item at (2, 1) looks at slot (2,
// 3). DownStar goes out while StarItem_List has the old partners, UpStar once it has the new ones.
ItemGrid Item::StarInfo(const Inventory& _inventory, int X, int y) {
    ItemGrid result(static_cast<std::size_t>(L0()), std::vector<int>(static_cast<std::size_t>(L1()), 0));
    DownStar.Raise();
    StarItem_List.clear();
    for (int i = 0; i < L0(); ++i)
        for (int j = 0; j < L1(); ++j) {
            if (Sharp_Array[i][j] != 2) continue;
            const ItemSlotOne* slot = _inventory.Slot(X + i, y + j);
            if (!slot) continue;
            result[i][j] = 4;
            Item* tool = slot->IsEmpty ? nullptr : slot->Tool_Item.Get();
            // A tool counts as a partner once: a second star spot on the same tool stays 4.
            if (tool && HasAllTags(tool->_ItemTag, _StarType) && !Holds(StarItem_List, tool)) {
                result[i][j] = 3;
                StarItem_List.emplace_back(tool);
            }
        }
    UpStar.Raise();
    return result;
}

// Collects the tools on this item's occupied cells, each once even if it covers several. The list
// is the real result, as the returned grid is all zeros. DownBackpack is raised before the old
// list is cleared, UpBackpack after the new one is filled.
ItemGrid Item::BackPackInItem_ListInfo(const Inventory& _inventory, int X, int y) {
    DownBackpack.Raise();
    BackPackInItem_List.clear();
    for (int i = 0; i < L0(); ++i)
        for (int j = 0; j < L1(); ++j) {
            if (Sharp_Array[i][j] != 1) continue;
            const ItemSlotOne* slot = _inventory.Slot(X + i, y + j);
            Item* tool = slot && !slot->IsEmpty ? slot->Tool_Item.Get() : nullptr;
            if (tool && !Holds(BackPackInItem_List, tool)) BackPackInItem_List.emplace_back(tool);
        }
    UpBackpack.Raise();
    return ItemGrid(static_cast<std::size_t>(L0()), std::vector<int>(static_cast<std::size_t>(L1()), 0));
}

void Item::AddItemToInventory(Inventory& inventory) {
    // Takes the item out of the grid it lies in before AddItem is asked. If AddItem refuses, the
    // item stays Normal, a loose body.
    ChangeState(ItemState::Normal);
    if (!inventory.AddItem(*this).first) return;
    ChangeState(ItemState::BackPack);
    const Platform::Transform* marker = Positon_Transform.Get();
    const Platform::Vec3 markerPosition = marker ? marker->Position() : transform().Position();
    const Platform::GridLayout layout = inventory.Layout();
    // The marker decides the cell, and the whole item shifts by the marker's distance from that
    // cell's centre: marker at x = 2.3, centre at 2.5, shift 0.2.
    const Platform::Vec3Int cell = layout.WorldToCell(markerPosition);
    InventoryPos = {cell.x, cell.y, cell.z};
    const Platform::Vec3 target = transform().Position() + (layout.GetCellCenterWorld(cell) - markerPosition);
    Platform::Ref<Item> self = this;
    MoveTween =
        Platform::Tweens::Move(transform(), target, 0.15f).SetEase(Platform::Ease::InOutQuad).OnComplete([self] {
            // The move works on z as well, so the final depth is set once it has ended.
            if (Item* item = self.Get()) item->AdjustZAxis();
        });
}

// The drag state is reset last, and even when there is no grid or the item did not fit, so
// listeners of OnStateChange find the placing already decided.
void Item::AddItemToInventory() {
    if (Inventory* grid = PlayerInventory()) AddItemToInventory(*grid);
    if (InputStateHolder* input = inputState_.Get(scene())) input->SetCurrentState(InputState::None);
}

// Tools go to -1 and bags to 0, so a tool and the bag under it do not share a depth.
void Item::AdjustZAxis() {
    Platform::Vec3 p = transform().Position();
    p.z = _ItemType == ItemType::Tool ? -1.f : 0.f;
    transform().SetPosition(p);
}

// A tween that is active but paused is not killed, only let go of. Both handles are empty
// afterwards.
void Item::KillMoveTween() {
    for (Platform::TweenHandle* tween : {&MoveTween, &rotateTween}) {
        if (tween->IsActive() && tween->IsPlaying()) tween->Kill(true);
        *tween = {};
    }
}

FitResult Item::TryAddItem() {
    Inventory* grid = PlayerInventory();
    // Without a player grid, as before the fighters have initialised, the answer is that the item
    // does not fit.
    return grid ? grid->TryAddItem(*this) : FitResult{false, {}};
}

FitResult Item::TryAddItemTwo() {
    Inventory* grid = PlayerInventory();
    return grid ? grid->TryAddItemTwo(*this) : FitResult{false, {}};
}

Vector3Int Item::GetInventoryPosition() {
    Inventory* grid = PlayerInventory();
    return grid ? grid->GetInventoryPosition(*this) : Vector3Int{};
}

void Item::Up() {
    if (SkillItemAbility* skills = _SkillItemAbility.Get()) skills->Up();
}

void Item::Down() {
    if (SkillItemAbility* skills = _SkillItemAbility.Get()) skills->Down();
}

void Item::BuySuccess() {
    if (SkillItemAbility* skills = _SkillItemAbility.Get()) skills->BuySuccess();
}

// The holder is remembered by playerGrid_, but the grid is asked for on each call, since it is
// none at first and appears once the fighters have initialised.
Inventory* Item::PlayerInventory() {
    PlayerInventoryHolder* holder = playerGrid_.Get(scene());
    return holder ? holder->PlayerInventory() : nullptr;
}

}  // namespace Velk::Engine
