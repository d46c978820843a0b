/*
 * Keeps int and float values as encoded bytes in one list of key/value pairs, and separately reads
 * and writes single-value files. The list operations reach their shared state through Ready(),
 * which on first use works out the paths, makes the folder and loads the list. A change to the
 * list ends in Save(), which writes the whole list out again. The per-key calls share only the
 * folder paths with it: KeyFile() vets the key and builds the path, then the bytes go straight to
 * or from disk. UseRoot() and Reset() bypass Ready(), so they never start a set-up themselves.
 */
#include "toolkit/super_save_data.hpp"

#include "platform/core/files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <utility>
#include <vector>

namespace Velk::Tool {
namespace fs = std::filesystem;
namespace Binary = Platform::Serial::Binary;
using Platform::Log::Error;
using Platform::Log::Info;
using Platform::Log::Warning;

namespace {

struct Store {
    bool ready = false;
    // Set only through UseRoot() and left alone by Reset(), so a chosen root outlives a simulated
    // restart; the paths below are worked out again at each set-up.
    std::optional<fs::path> root;
    fs::path absolute;
    fs::path one;
    fs::path two;
    fs::path file;
    SuperSaveData::DataFormat format = SuperSaveData::DataFormat::Binary;
    // Searched from the front and appended to at the back, so the order of first insertion is also
    // the order written to the file.
    Binary::KeyValues keyValues;
    // The file could not be read: it is left alone and nothing is written over it this session.
    bool memoryOnly = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

Store& Ready() {
    Store& s = TheStore();
    if (s.ready) return s;
    // Must be set before Load() below, because Load() calls Ready() itself; with the flag still
    // false the two would call each other without end.
    s.ready = true;
    s.absolute = (s.root ? *s.root : Platform::Files::DataDir()) / "SuperSaveData";
    s.one = s.absolute / "One";
    s.two = s.absolute / "Two";
    s.file = s.one / SuperSaveData::FileName;
    s.format = SuperSaveData::DataFormat::Binary;
    s.keyValues.clear();
    Info("Initializing SuperSaveData");
    std::error_code ec;
    if (!fs::is_directory(s.one, ec)) {
        // create_directories sets ec afresh, so a "not found" left by is_directory is not mistaken
        // for a failure. A real failure is only logged, and set-up carries on.
        fs::create_directories(s.one, ec);
        if (ec) Error("SuperSaveData: cannot create the folder {}: {}", s.one.string(), ec.message());
    }
    SuperSaveData::Load();
    return s;
}

// A linear search that returns the first match, or end(). Use the iterator before the list
// changes, since an insert or erase can invalidate it.
Binary::KeyValues::iterator Lookup(Store& s, std::string_view key) {
    return std::find_if(s.keyValues.begin(), s.keyValues.end(), [&](const auto& pair) { return pair.first == key; });
}

// Control characters (a NUL too) show as \xHH, so a refused key reads safely in the log.
std::string Printable(std::string_view key) {
    std::string out;
    for (char c : key) {
        // Plain char may be signed, and then the bytes of UTF-8 text would be negative and pass
        // for control characters. After the cast a byte such as 0xE5 is 229 and is kept, while a
        // tab becomes \x09.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) out += fmt::format("\\x{:02X}", u);
        else out += c;
    }
    return out;
}

// The key becomes a file name under DataTwo, so it must stay one plain name there.
const char* UnsafeKeyReason(std::string_view key) {
    if (key.empty()) return "it is empty";
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "it holds a path separator";
        if (u < 0x20 || u == 0x7F) return "it holds a control character";
    }
    // Two dots in a row are refused anywhere, so "a..b" fails, while a single dot as in "v1.2" is
    // allowed.
    if (key.find("..") != std::string_view::npos) return "it holds \"..\"";
    return nullptr;
}

// The key is checked before Ready() is called, so a refused key does not even set up the store.
// The format is part of the file name: "hp" gives "hp.bytes" or "hp.json", two independent files
// that can exist side by side.
std::optional<fs::path> KeyFile(std::string_view key, SuperSaveData::DataFormat format) {
    if (const char* reason = UnsafeKeyReason(key)) {
        Error("SuperSaveData: the key \"{}\" cannot name a file ({}); no file was touched", Printable(key), reason);
        return std::nullopt;
    }
    const char* extension = format == SuperSaveData::DataFormat::JSON ? ".json" : ".bytes";
    return Ready().two / (std::string(key) + extension);
}

}  // namespace

// Asking for any of these paths counts as first use: it runs the full set-up, including reading
// the store file.
fs::path SuperSaveData::AbsoluteDirectoryPath() { return Ready().absolute; }
fs::path SuperSaveData::DataOne() { return Ready().one; }
fs::path SuperSaveData::DataTwo() { return Ready().two; }
fs::path SuperSaveData::FileFullName() { return Ready().file; }

// The pointer refers to the bytes inside the list, so it holds only until the next change to the
// store; Get() decodes from it at once and does not keep it.
const std::string* SuperSaveData::Find(std::string_view key) {
    Store& s = Ready();
    auto it = Lookup(s, key);
    return it == s.keyValues.end() ? nullptr : &it->second;
}

void SuperSaveData::Put(std::string_view key, std::string bytes) {
    Store& s = Ready();
    auto it = Lookup(s, key);
    // Only the bytes are replaced, and no type is kept beside them, so a key that held an int may
    // hold a float afterwards.
    if (it != s.keyValues.end()) it->second = std::move(bytes);
    else s.keyValues.emplace_back(std::string(key), std::move(bytes));
    // The list is changed before the write, so later reads see the new value even when the write
    // fails.
    Save();
}

void SuperSaveData::WarnWrongType(std::string_view key, const char* type) {
    Warning("SuperSaveData: \"{}\" was not stored as {}; answering the default", key, type);
}

bool SuperSaveData::HasKey(std::string_view key) { return Find(key) != nullptr; }

void SuperSaveData::DeleteKey(std::string_view key) {
    Store& s = Ready();
    auto it = Lookup(s, key);
    if (it == s.keyValues.end()) {
        Warning("删除失败，没有找到指定Key:" + std::string(key));
        return;
    }
    s.keyValues.erase(it);
    Save();
}

// Clears the shared list only; the per-key files in the other folder stay.
void SuperSaveData::DeleteAll() {
    Ready().keyValues.clear();
    Save();
}

// Only Load() sets or clears memoryOnly, so a successful Load() later in the session turns writing
// back on, after dropping the values held in memory until then.
void SuperSaveData::Save() {
    Store& s = Ready();
    if (s.memoryOnly) return;  // said once, when the file could not be read
    if (!Platform::Files::WriteAll(s.file, Binary::WriteKeyValues(s.keyValues)))
        Error("SuperSaveData: the store was not saved to {}; it is kept in memory", s.file.string());
}

namespace {

constexpr std::string_view kCorrupt = ".corrupt-";
constexpr size_t kKeptCorrupt = 5;

// The time and the tie-break count of a kept copy's name ("<file>.corrupt-<time>[-<n>]").
std::optional<std::pair<std::int64_t, std::int64_t>> KeptOrder(std::string_view name, std::string_view file) {
    // The prefix test comes first, so name is at least as long as file and substr cannot throw.
    if (!name.starts_with(file) || name.substr(file.size(), kCorrupt.size()) != kCorrupt) return std::nullopt;
    name.remove_prefix(file.size() + kCorrupt.size());
    std::int64_t time = 0, count = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), time);
    if (ec != std::errc()) return std::nullopt;
    if (end != name.data() + name.size()) {
        // Trailing text other than "-<n>" gives no order, so files with such names are never
        // candidates for removal. Reading *end is valid because the test above showed it is not
        // past the last character.
        if (*end != '-') return std::nullopt;
        auto [last, ec2] = std::from_chars(end + 1, name.data() + name.size(), count);
        if (ec2 != std::errc() || last != name.data() + name.size()) return std::nullopt;
    }
    return std::pair{time, count};
}

// Only the newest few kept copies stay: one per corruption would fill the folder in time.
void DropOldKeptCopies(const fs::path& file) {
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, fs::path>> kept;
    std::error_code ec;
    const std::string name = file.filename().string();
    // Paths are collected first and removed later, so the folder does not change while it is being
    // walked. If it cannot be opened, the loop has no entries.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
        if (auto order = KeptOrder(entry.path().filename().string(), name)) kept.emplace_back(*order, entry.path());
    if (kept.size() <= kKeptCorrupt) return;
    // Newest first, by time and then by count. Both compare as numbers, so "-10" ranks as newer
    // than "-9", which a comparison of text would get wrong.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // With seven copies, indexes 5 and 6 go. A copy that cannot be removed is reported and the
    // loop moves on to the next.
    for (size_t i = kKeptCorrupt; i < kept.size(); ++i) {
        fs::remove(kept[i].second, ec);
        if (ec) Warning("SuperSaveData: cannot remove the old kept copy {}: {}", kept[i].second.string(), ec.message());
    }
}

// "<file>.corrupt-<unix time>", as the cloud store names its kept copies; a second one within the
// same second gets "-2", "-3" and so on, so no kept copy is ever written over.
fs::path KeptCopyName(const fs::path& file) {
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string stem = file.string() + std::string(kCorrupt) + std::to_string(now);
    fs::path aside = stem;
    std::error_code ec;
    // symlink_status looks at the entry itself, so a link with a missing target also counts as a
    // taken name.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

}  // namespace

void SuperSaveData::Load() {
    Store& s = Ready();
    // Cleared before anything can return early, so every path below that does not read a good file
    // leaves an empty store.
    s.keyValues.clear();
    s.memoryOnly = false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(s.file, ec))) return;
    std::string why;
    const std::optional<std::string> bytes = Platform::Files::ReadAll(s.file, &why);
    if (!bytes) {
        // Not corrupt, only out of reach (permissions, a failing disk): the file stays, and
        // nothing is written over it until the next start tries again.
        s.memoryOnly = true;
        Error(
            "SuperSaveData: the store file {} cannot be read ({}); it is left as it is, and this session keeps "
            "its values in memory only",
            s.file.string(), why);
        return;
    }
    std::string problem;
    // The list is replaced only by a complete result; a failed parse leaves nothing half-loaded
    // and puts its reason in problem.
    if (std::optional<Binary::KeyValues> pairs = Binary::ReadKeyValues(*bytes, &problem)) {
        s.keyValues = std::move(*pairs);
        return;
    }
    // Kept for a look later; the next write starts a good file again.
    const fs::path aside = KeptCopyName(s.file);
    // Renaming keeps the bad bytes as they were and frees the store's own name for the next
    // Save().
    fs::rename(s.file, aside, ec);
    if (ec) {
        Error("SuperSaveData: the store file {} does not read back ({}) and cannot be moved aside: {}; starting empty",
              s.file.string(), problem, ec.message());
        return;
    }
    Error("SuperSaveData: the store file {} does not read back ({}); moved to {}, starting empty", s.file.string(),
          problem, aside.string());
    // Runs after the move, so the copy just made is counted among those kept.
    DropOldKeptCopies(s.file);
}

std::optional<std::string> SuperSaveData::EncodeAs(int value, DataFormat format) {
    if (format == DataFormat::Binary) return Encode(value);
    if (format == DataFormat::JSON) return fmt::format("{}", value);
    return std::nullopt;
}

std::optional<std::string> SuperSaveData::EncodeAs(float value, DataFormat format) {
    if (format == DataFormat::Binary) return Encode(value);
    // fmt writes the shortest text that reads back as the same float, so 0.1f is stored as 0.1 and
    // not as a long run of digits.
    if (format == DataFormat::JSON) return fmt::format("{}", value);
    return std::nullopt;
}

namespace {
// The whole text must be one number in range. "12" gives 12, but "12 " and " 12" are refused, as
// is "1.5" for an int or a value too large for T; LoadData() then answers its default.
template <typename T>
std::optional<T> FromText(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

template <>
std::optional<int> SuperSaveData::DecodeJson<int>(std::string_view text) {
    return FromText<int>(text);
}
template <>
std::optional<float> SuperSaveData::DecodeJson<float>(std::string_view text) {
    return FromText<float>(text);
}

// Never looks at the list or memoryOnly, so per-key files are still written in a session that
// keeps the list in memory. Missing bytes mean the format could not hold the value; that is
// logged, and an existing file stays untouched.
void SuperSaveData::WriteFile(std::string_view key, const std::optional<std::string>& bytes, DataFormat format) {
    const std::optional<fs::path> path = KeyFile(key, format);
    if (!path) return;
    const std::string failed = "SaveData Exception: " + std::string(key) + "保存失败";
    if (!bytes) {
        Error(failed);
        return;
    }
    Info(path->string());
    if (!Platform::Files::WriteAll(*path, *bytes)) Error(failed);
}

std::optional<std::string> SuperSaveData::ReadFile(std::string_view key, DataFormat format) {
    const std::optional<fs::path> path = KeyFile(key, format);
    if (!path) return std::nullopt;
    std::optional<std::string> bytes = Platform::Files::ReadAll(*path);
    // A missing file and a failed read end the same way here, with nothing returned.
    if (!bytes) {
        Info(std::string(key) + "表示加载失败");
        return std::nullopt;
    }
    Info(path->string());
    return bytes;
}

void SuperSaveData::DeleteData(std::string_view key, DataFormat format) {
    const std::optional<fs::path> path = KeyFile(key, format);
    if (!path) return;
    std::error_code ec;
    if (!fs::exists(*path, ec)) {
        Warning("DeleteData: " + std::string(key) + "文件不存在，无需删除");
        return;
    }
    // remove returns false without an error when the file is already gone, so both results are
    // tested and the message has a text for each.
    if (!fs::remove(*path, ec) || ec) {
        Error("DeleteData Exception: " + std::string(key) + "删除失败 - " + (ec ? ec.message() : "not removed"));
        return;
    }
    Info("DeleteData: " + std::string(key) + "删除成功");
}

void SuperSaveData::UseRoot(std::optional<fs::path> root) {
    // Goes through TheStore() because Ready() would first create folders and load the file under
    // the old root.
    TheStore().root = std::move(root);
    Reset();
}

// Writes nothing. The old paths and memoryOnly may stay stale, since the next Ready() works out
// the paths and its Load() resets the flag.
void SuperSaveData::Reset() {
    Store& s = TheStore();
    s.ready = false;
    s.keyValues.clear();
}

}  // namespace Velk::Tool
