#include "platform/cloud/local_profile.hpp"

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"

#include <random>

namespace Platform::Cloud {

namespace {
constexpr std::size_t kIdLength = 24;

bool IsObjectId(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewObjectId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (std::size_t i = 0; i < kIdLength; ++i) id += kHex[device() % 16];
    return id;
}
}  // namespace

CloudUser LoadOrCreateLocalProfile(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kProfileFileName;
    if (std::optional<std::string> kept = Files::ReadAll(file)) {
        std::string id = *kept;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (IsObjectId(id)) return {id, ""};
        Log::Warning("the cloud profile in {} is unreadable; a new one is made", file.string());
    }
    CloudUser user{NewObjectId(), ""};
    // Not kept: this run still plays under the new id, and the next run makes another.
    if (!Files::WriteAll(file, user.objectId + "\n"))
        Log::Error("the cloud profile could not be kept in {}", file.string());
    return user;
}

}  // namespace Platform::Cloud
