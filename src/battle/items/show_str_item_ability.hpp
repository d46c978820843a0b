#pragma once
// Assembles the item's description for the tooltip: storage line, weapon stats, skill lines and
// glossary, then the quality and tag words on the last line.
#include "battle/items/item_ability.hpp"
#include "battle/items/item_types.hpp"

#include <string>

namespace Velk::Engine {

/// Every item carries one; a press and the open tooltip read the description from it. The text
/// is built anew on every call, so it follows buff layers and number changes at once.
class ShowStrItemAbility : public ItemAbility {
public:
    /// The rich text with colour tags; empty without an owner item.
    std::string GetPropertiesString() const;
    /// The quality word in its colour, then one space; 未知 for any quality but 1 to 5.
    static std::string GetItemColorPrefix(int itemColor);
    /// One bracketed word and a space per tag bit, in bit order; 杂物 and higher bits add none.
    static std::string GetItemTagPrefix(ItemTag itemTag);
    /// The description with colour tags taken out and their contents kept; each pair runs from
    /// its opening tag to the first closing tag after it, so a nested pair keeps its opening tag.
    /// Nothing in play reads it.
    std::string str() const;
};

}  // namespace Velk::Engine
