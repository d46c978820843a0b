/*
 * Writes a price into the tag's text element, 120 as "120"; a tag without one logs a warning and
 * changes nothing.
 */
#include "game/single_price_ctr.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <string>

namespace Velk::Engine {

PLATFORM_COMPONENT(SinglePriceCtr, "SinglePriceCtr", Field("_Text", &SinglePriceCtr::_Text));

void SinglePriceCtr::setPrice(int value) {
    Platform::UIText* text = _Text.Get();
    if (!text) {
        Platform::Log::Warning("{}: its price tag has no text", gameObject().name);
        return;
    }
    text->text = std::to_string(value);
}

}  // namespace Velk::Engine
