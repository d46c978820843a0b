#include "platform/core/files.hpp"

#include "platform/core/log.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace Platform::Files {
namespace fs = std::filesystem;

namespace {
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
    if (rest.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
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
    std::vector<std::string_view> segments;
    while (!address.empty()) {
        const size_t slash = address.find('/');
        const std::string_view segment = address.substr(0, slash);
        address = slash == std::string_view::npos ? std::string_view{} : address.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == ".." && !segments.empty() && segments.back() != "..") segments.pop_back();
        else segments.push_back(segment);
    }
    for (size_t i = 0; i < segments.size(); ++i) {
        if (i) out += '/';
        out += segments[i];
    }
    return out;
}

std::optional<std::string> ReadAll(const fs::path& path) {
    // A folder opens as a stream and reads as empty.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool WriteAll(const fs::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("cannot create folder {}: {}", path.parent_path().string(), ec.message());
        return false;
    }
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            Log::Error("cannot write {}", temp.string());
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        Log::Error("cannot replace {}: {}", path.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace Platform::Files
