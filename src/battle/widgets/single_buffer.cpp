/*
 * Fills one buff icon; sprite and count are set independently, so an unset reference skips its own
 * part alone.
 */
#include "battle/widgets/single_buffer.hpp"

#include "platform/assets/component_registry.hpp"
#include "platform/core/log.hpp"

#include <string>

namespace Velk::Engine {

PLATFORM_COMPONENT(SingleBuffer, "SingleBuffer", Field("ArrayBuffer", &SingleBuffer::ArrayBuffer),
                   Field("_Image", &SingleBuffer::_Image), Field("_Text", &SingleBuffer::_Text));

void SingleBuffer::set(int ID, int Count) {
    if (ID >= 0 && static_cast<std::size_t>(ID) < ArrayBuffer.size()) {
        if (Platform::Image* image = _Image.Get()) image->sprite = ArrayBuffer[static_cast<std::size_t>(ID)];
    } else {
        Platform::Log::Warning("{}: no buff icon for id {}", gameObject().name, ID);
    }
    // Reached for an unknown id as well, so the old sprite can stand beside the new count.
    if (Platform::UIText* text = _Text.Get()) text->text = std::to_string(Count);
}

}  // namespace Velk::Engine
