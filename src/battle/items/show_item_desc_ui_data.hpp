#pragma once
// What a pressed item hands to the item tooltip.
#include "platform/core/object.hpp"
#include "toolkit/ui_base.hpp"

#include <string>

namespace Velk::Engine {

class Item;
/// The tooltip screen; the screens layer defines and registers it, items open it by type.
class ShowItemDescUI;

class ShowItemDescUIData : public Velk::Tool::UIData {
public:
    /// The item's description rich text.
    std::string str;
    Platform::Ref<Item> _Item;
};

}  // namespace Velk::Engine
