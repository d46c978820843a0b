// libFuzzer target: any bytes, read as a snapshot text and as Base64 of one. Nothing may crash or
// trip a sanitizer; whatever reads as a record must write and read back to the same record, and
// whatever reads as a tree must write a text that reads back to a tree writing the same text.
#include "game/player_save_text.hpp"
#include "platform/core/log.hpp"
#include "platform/serial/snapshot_text.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Platform::Log::Capture quiet;
    if (const auto tree = Platform::Serial::ReadSnapshotText(input)) {
        const std::string text = Platform::Serial::WriteSnapshotText(*tree);
        const auto again = Platform::Serial::ReadSnapshotText(text, {.maxBytes = text.size()});
        if (!again || Platform::Serial::WriteSnapshotText(*again) != text) std::abort();
    }
    for (const auto& record : {Velk::Engine::ReadPlayerSaveText(input), Velk::Engine::DecodePlayerSaveData(input)}) {
        if (!record) continue;
        const std::string text = Velk::Engine::WritePlayerSaveText(*record);
        const auto again = Velk::Engine::ReadPlayerSaveText(text);
        if (!again || !(*again == *record) || Velk::Engine::WritePlayerSaveText(*again) != text) std::abort();
    }
    return 0;
}
