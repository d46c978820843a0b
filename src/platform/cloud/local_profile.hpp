#pragma once
// The cloud user of this machine's profile, until a platform login exists.
#include "platform/cloud/cloud_service.hpp"

#include <filesystem>

namespace Platform::Cloud {

/// The file in a profile's data folder that keeps its object id.
inline constexpr const char* kProfileFileName = "CloudProfile";

/// The profile's user: its object id is made on the first call and kept in `folder`, so it stays
/// the same across runs. A kept id that is not 24 hex digits is replaced (with a warning). The
/// nickname is empty until the login names one.
CloudUser LoadOrCreateLocalProfile(const std::filesystem::path& folder);

}  // namespace Platform::Cloud
