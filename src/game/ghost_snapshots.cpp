#include "game/ghost_snapshots.hpp"

#include "game/player_save_text.hpp"
#include "platform/core/log.hpp"

#include <optional>
#include <string>

namespace Velk::Engine {

namespace {

// The seed users; their names come from the game's own nickname list.
const Platform::Cloud::CloudUser kSeedUsers[] = {
    {"5eed00000000000000000001", "流星追梦者"},
    {"5eed00000000000000000002", "夜空中的萤火"},
    {"5eed00000000000000000003", "淡蓝星海"},
};

// Every round's backpack of a seeded run of each character type, played by the content tool
// through the shop's rules and recorded as the game records a player's.
const char* const kGhostTexts[] = {
#include "game/ghost_snapshot_texts.inc"
};

const Platform::Cloud::CloudUser& SeedUser(int round) { return kSeedUsers[(round - 1) % 3]; }

}  // namespace

std::vector<PlayerSaveData> GhostRecords() {
    std::vector<PlayerSaveData> records;
    for (const char* text : kGhostTexts) {
        std::optional<PlayerSaveData> record = DecodePlayerSaveData(text);
        if (!record || record->Rounds < 1 || record->Rounds > kLastGhostRound) {
            Platform::Log::Error("a ghost snapshot does not read; it is left out");
            continue;
        }
        record->PlayerName = *SeedUser(record->Rounds).nickname;
        records.push_back(std::move(*record));
    }
    return records;
}

std::vector<Platform::Cloud::SeedSnapshot> GhostSnapshots() {
    std::vector<Platform::Cloud::SeedSnapshot> seeds;
    for (const PlayerSaveData& r : GhostRecords())
        seeds.push_back({SeedUser(r.Rounds), 0, r.Rounds, EncodePlayerSaveData(r)});
    return seeds;
}

}  // namespace Velk::Engine
