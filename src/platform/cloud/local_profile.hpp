#pragma once
// The platform user of this data folder, for the local service's login.
#include "platform/cloud/cloud_service.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Cloud {

/// The file in a profile's data folder that keeps its object id and nickname, one a line.
inline constexpr const char* kProfileFileName = "CloudProfile";

/// The longest nickname, in characters.
inline constexpr std::size_t kMaxNicknameLength = 32;

/// A nickname as plain text: no markup or control characters, at most kMaxNicknameLength.
std::string PlainNickname(std::string_view nickname);

/// The profile's user: its object id is made on the first call and kept in `folder`, so it stays
/// the same across runs. A kept id that is not 24 hex digits is replaced (with a warning). The
/// nickname is the kept one, none when none was kept.
CloudUser LoadOrCreateLocalProfile(const std::filesystem::path& folder);

/// Signs the profile of `folder` in: its nickname becomes `desired` (made plain) when that is not
/// empty, else stays the kept one; a profile still without one takes `pick()` (made plain). A new
/// or changed profile is kept in the folder; when the folder cannot keep it, `session` (the user
/// this game signed in from it before) stands in for the kept one, so the profile lives on in
/// memory. Never fails; a failed write is logged.
CloudUser SignInLocalProfile(const std::filesystem::path& folder, std::string_view desired,
                             const std::function<std::string()>& pick,
                             const std::optional<CloudUser>& session = std::nullopt);

}  // namespace Platform::Cloud
