#pragma once
// Items from their rows of the item table: the row, the template at the address it names, the copy.
#include <string>

namespace Platform {
class GameObject;
class Scene;
}  // namespace Platform

namespace Velk::Engine {

class Item;

/// An item id's row and template, or what stopped the search. Each caller words its own log line
/// from `problem`, since each goes on differently.
struct ItemTemplate {
    enum class Problem { None, NoRow, NoTemplate };

    int id = 0;
    Problem problem = Problem::NoRow;
    /// The row's template address; empty when there is no row.
    std::string address;
    /// The template and the item on its root; none unless `problem` is None.
    Platform::GameObject* prefab = nullptr;
    const Item* model = nullptr;

    bool Found() const { return problem == Problem::None; }
};

/// The row of `id` in the item table and the template at its address (AAResources::LoadAsset),
/// which must carry an Item on its root. A row whose cells cannot be read throws, as reading it
/// does.
ItemTemplate FindItemTemplate(int id);

/// A loose copy of a found template in `scene`, not yet placed; none when the copy fails or holds
/// no Item (a copy without one is destroyed).
Item* MakeItem(const ItemTemplate& found, Platform::Scene& scene);

}  // namespace Velk::Engine
