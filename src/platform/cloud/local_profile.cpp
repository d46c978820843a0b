#include "platform/cloud/local_profile.hpp"

#include "platform/core/files.hpp"
#include "platform/core/log.hpp"
#include "platform/core/text.hpp"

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

std::string_view Line(std::string_view text, std::size_t& pos) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end < text.size() ? end + 1 : end;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool Keep(const std::filesystem::path& file, const CloudUser& user) {
    std::string text = user.objectId + "\n";
    if (user.nickname) text += *user.nickname + "\n";
    return Files::WriteAll(file, text);
}
}  // namespace

std::string PlainNickname(std::string_view nickname) { return Text::PlainText(nickname, kMaxNicknameLength); }

namespace {
/// The kept profile of `folder`; none when there is none or it is unreadable (with a warning).
std::optional<CloudUser> LoadProfile(const std::filesystem::path& file) {
    std::optional<std::string> kept = Files::ReadAll(file);
    if (!kept) return std::nullopt;
    std::size_t pos = 0;
    const std::string_view id = Line(*kept, pos);
    if (!IsObjectId(id)) {
        Log::Warning("the cloud profile in {} is unreadable; a new one is made", file.string());
        return std::nullopt;
    }
    CloudUser user{std::string(id), std::nullopt};
    // The file is ours, but it is a file: what it names is made plain again.
    const std::string nickname = PlainNickname(Line(*kept, pos));
    if (!nickname.empty()) user.nickname = nickname;
    return user;
}
}  // namespace

CloudUser LoadOrCreateLocalProfile(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kProfileFileName;
    if (std::optional<CloudUser> kept = LoadProfile(file)) return *kept;
    CloudUser user{NewObjectId(), std::nullopt};
    // Not kept: this run still plays under the new id, and the next run makes another.
    if (!Keep(file, user)) Log::Error("the cloud profile could not be kept in {}", file.string());
    return user;
}

CloudUser SignInLocalProfile(const std::filesystem::path& folder, std::string_view desired,
                             const std::function<std::string()>& pick, const std::optional<CloudUser>& session) {
    const std::filesystem::path file = folder / kProfileFileName;
    std::optional<CloudUser> kept = LoadProfile(file);
    // A folder that cannot keep the profile: the session's own user lives on in memory.
    if (!kept && session) kept = session;
    CloudUser user = kept ? *kept : CloudUser{NewObjectId(), std::nullopt};
    std::optional<std::string> nickname = user.nickname;
    if (std::string plain = PlainNickname(desired); !plain.empty()) nickname = std::move(plain);
    if (!nickname && pick)
        if (std::string picked = PlainNickname(pick()); !picked.empty()) nickname = std::move(picked);
    const bool changed = !kept || nickname != user.nickname;
    user.nickname = std::move(nickname);
    if (changed && !Keep(file, user))
        Log::Error("the cloud profile could not be kept in {}; it lives until the game quits", file.string());
    return user;
}

}  // namespace Platform::Cloud
