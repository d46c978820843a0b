/*
 * Finds the data and asset folders from environment variables, turns asset addresses into paths,
 * and reads and writes whole files through POSIX calls. AssetPath runs an address through
 * NormalAddress, then refuses what still points outside the asset folder. ReadAll and WriteAll
 * hold their descriptors in a Descriptor, so early returns close them; ReadAll hands the reason of
 * a failure to its caller, while WriteAll logs it. The steps of WriteAll depend on their order:
 * write, sync, close, rename, sync the folder.
 */
#include "platform/core/files.hpp"

#include "platform/core/log.hpp"

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::Files {
namespace fs = std::filesystem;

namespace {
// An empty variable counts as unset: with XDG_DATA_HOME set to "", DataDir goes on to HOME instead
// of returning the relative path "quillmoor".
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}
}  // namespace

fs::path DataDir() {
    if (const char* dir = Env("QUILLMOOR_DATA_DIR")) return fs::path(dir);
    if (const char* xdg = Env("XDG_DATA_HOME")) return fs::path(xdg) / "quillmoor";
    if (const char* home = Env("HOME")) return fs::path(home) / ".local" / "share" / "quillmoor";
    return fs::path(".") / "quillmoor-data";
}

fs::path AssetDir() {
    if (const char* dir = Env("QUILLMOOR_ASSET_DIR")) return fs::path(dir);
    // The macro is a path fixed at build time; the variable of the same name, read above,
    // overrides it at run time.
    return fs::path(QUILLMOOR_ASSET_DIR);
}

std::optional<fs::path> AssetPath(std::string_view address) {
    // A NUL would cut the name short where the system reads it, past the checks below.
    if (address.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string normal = NormalAddress(address);
    std::string_view rest = normal;
    constexpr std::string_view prefix = "Assets/";
    if (rest.substr(0, prefix.size()) == prefix) rest.remove_prefix(prefix.size());
    fs::path relative = fs::path(std::string(rest)).lexically_normal();
    // "Assets/" alone leaves nothing after the prefix and so names no file. An absolute path must
    // stop here, since operator/ below would let it replace AssetDir() entirely.
    if (rest.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Folding has already used up each ".." that had a folder before it, so one still present
    // climbs out: "Assets/F/../../x" arrives here as "../x".
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return AssetDir() / relative;
}

std::string NormalAddress(std::string_view address) {
    constexpr std::string_view prefix = "Assets/";
    // Appended, not assigned: GCC 12 at -O3 reports a false -Wrestrict on assigning a literal.
    std::string out;
    if (address.substr(0, prefix.size()) == prefix) {
        out += prefix;
        address.remove_prefix(prefix.size());
    } else if (!address.empty() && address.front() == '/') {
        out += '/';  // absolute: AssetPath refuses it, so it must stay so
    }
    // Views into the caller's text, used as a stack; they are copied into `out` before the call
    // returns.
    std::vector<std::string_view> segments;
    while (!address.empty()) {
        const size_t slash = address.find('/');
        const std::string_view segment = address.substr(0, slash);
        address = slash == std::string_view::npos ? std::string_view{} : address.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        // A ".." never cancels a kept "..": "a/../../b" pops "a", keeps the second ".." and gives
        // "../b".
        if (segment == ".." && !segments.empty() && segments.back() != "..") segments.pop_back();
        else segments.push_back(segment);
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i) out += '/';
        out += segments[i];
    }
    return out;
}

namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Closes on every path out; a failed close of a written file is the caller's to check.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close the number again after the system
        // has given it to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// One write may take only part of the content: if 6 of 10 bytes go out, the next turn offers the
// remaining 4. A signal that interrupts the call before any byte is written just repeats it.
bool WriteEvery(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(size_t(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadAll(const fs::path& path, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return fail(ErrnoText(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return fail(ErrnoText(errno));
    // A folder opens, and reads as an error or as nothing, depending on the system.
    if (S_ISDIR(info.st_mode)) return fail(ErrnoText(EISDIR));
    std::string out;
    // Only a hint that saves reallocations; the loop reads until end of file, whatever size was
    // reported.
    if (S_ISREG(info.st_mode)) out.reserve(size_t(info.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(ErrnoText(errno));
        if (n == 0) return out;
        out.append(buffer, size_t(n));
    }
}

bool WriteAll(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("cannot create folder {}: {}", path.parent_path().string(), ec.message());
        return false;
    }
    fs::path temp = path;
    // Kept beside the target, because rename cannot move a file across file systems.
    temp += ".tmp";
    {
        Descriptor out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (out.Get() < 0) {
            Log::Error("cannot write {}: {}", temp.string(), ErrnoText(errno));
            return false;
        }
        // Synced before the rename: otherwise a power cut can leave the new name on empty content.
        const bool written = WriteEvery(out.Get(), content) && ::fsync(out.Get()) == 0;
        // Saved now, as Close may overwrite errno before the message is built.
        const int error = errno;
        // Close stands first so that it runs even after a failed write; it can itself report a
        // late write error, which must stop the rename.
        if (!out.Close() || !written) {
            Log::Error("cannot write {}: {}", temp.string(), ErrnoText(written ? errno : error));
            fs::remove(temp, ec);
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace {}: {}", path.string(), ErrnoText(errno));
        fs::remove(temp, ec);
        return false;
    }
    // The rename itself lasts once the folder is synced. Some file systems cannot sync a folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // False from here on means only that the rename may not survive a power cut: the new content
    // is already in place.
    if (dir.Get() < 0 || (::fsync(dir.Get()) != 0 && errno != EINVAL && errno != ENOTSUP)) {
        Log::Error("cannot sync folder {} after replacing {}: {}", folder.string(), path.filename().string(),
                   ErrnoText(errno));
        return false;
    }
    return true;
}

}  // namespace Platform::Files
