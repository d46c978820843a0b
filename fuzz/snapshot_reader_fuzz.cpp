// libFuzzer target: any bytes, read as a snapshot text and as Base64 of one. Nothing may crash or
// trip a sanitizer, and whatever reads as a record must write and read back to the same record.
#include "game/player_save_text.hpp"
#include "platform/core/log.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Log::Capture quiet;
    for (const auto& record : {Velk::Engine::ReadPlayerSaveText(input), Velk::Engine::DecodePlayerSaveData(input)}) {
        if (!record) continue;
        const std::string text = Velk::Engine::WritePlayerSaveText(*record);
        const auto again = Velk::Engine::ReadPlayerSaveText(text);
        if (!again || !(*again == *record) || Velk::Engine::WritePlayerSaveText(*again) != text) std::abort();
    }
    return 0;
}
