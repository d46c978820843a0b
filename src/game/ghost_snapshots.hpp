#pragma once
// The backpacks a new cloud store starts with, so that a first run meets real opponents before
// any player has saved one.
#include "battle/fighter/player_save_data.hpp"
#include "platform/cloud/local_cloud_service.hpp"

#include <vector>

namespace Velk::Engine {

/// The last round a ghost is seeded for: past the rounds long runs reach.
inline constexpr int kLastGhostRound = 40;

/// The seed users' records, one for each round from 1 to kLastGhostRound and each character type:
/// the backpacks of seeded runs that tools/content_tool played through the shop's rules.
std::vector<PlayerSaveData> GhostRecords();

/// GhostRecords as snapshots of their rounds, owned by the seed users.
std::vector<Platform::Cloud::SeedSnapshot> GhostSnapshots();

}  // namespace Velk::Engine
