/*
 * Takes an item id to its table row, then to the prefab at that row's address, and finally to a
 * copy in a scene. The lookup returns a record holding either the template or the reason it
 * stopped, and the copy step takes that record and does nothing without a prefab.
 */
#include "battle/items/item_factory.hpp"

#include "battle/items/item.hpp"
#include "config/tables.hpp"
#include "platform/assets/assets.hpp"
#include "toolkit/aa_resources.hpp"

namespace Velk::Engine {

ItemTemplate FindItemTemplate(int id) {
    ItemTemplate found;
    found.id = id;
    const auto row = Cfg::C::CItem::I(id);
    if (!row) return found;
    found.address = row->MagicPath();
    // Set before the load, so a prefab that is absent and one without an Item both return
    // NoTemplate, with the address kept.
    found.problem = ItemTemplate::Problem::NoTemplate;
    Platform::GameObject* prefab = Velk::Tool::AAResources::LoadAsset<Platform::GameObject>(found.address);
    const Item* model = prefab ? prefab->GetComponent<Item>() : nullptr;
    if (!model) return found;
    found.problem = ItemTemplate::Problem::None;
    found.prefab = prefab;
    found.model = model;
    return found;
}

Item* MakeItem(const ItemTemplate& found, Platform::Scene& scene) {
    if (!found.prefab) return nullptr;
    Platform::GameObject* object = Platform::Assets::Instantiate(*found.prefab, scene);
    if (!object) return nullptr;
    Item* item = object->GetComponent<Item>();
    if (!item) scene.Destroy(object);
    return item;
}

}  // namespace Velk::Engine
