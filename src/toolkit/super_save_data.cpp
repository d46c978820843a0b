#include "toolkit/super_save_data.hpp"

#include "platform/core/files.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace Velk::Tool {
namespace fs = std::filesystem;
namespace Binary = Platform::Serial::Binary;
using Platform::Log::Error;
using Platform::Log::Info;
using Platform::Log::Warning;

namespace {

struct Store {
    bool ready = false;
    std::optional<fs::path> root;
    fs::path absolute;
    fs::path one;
    fs::path two;
    fs::path file;
    SuperSaveData::DataFormat format = SuperSaveData::DataFormat::Binary;
    Binary::KeyValues keyValues;
};

Store& TheStore() {
    static Store store;
    return store;
}

Store& Ready() {
    Store& s = TheStore();
    if (s.ready) return s;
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
        fs::create_directories(s.one, ec);
        if (ec) Error("SuperSaveData: cannot create the folder {}: {}", s.one.string(), ec.message());
    }
    SuperSaveData::Load();
    return s;
}

Binary::KeyValues::iterator Lookup(Store& s, std::string_view key) {
    return std::find_if(s.keyValues.begin(), s.keyValues.end(), [&](const auto& pair) { return pair.first == key; });
}

// Control characters (a NUL too) show as \xHH, so a refused key reads safely in the log.
std::string Printable(std::string_view key) {
    std::string out;
    for (char c : key) {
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
    if (key.find("..") != std::string_view::npos) return "it holds \"..\"";
    return nullptr;
}

std::optional<fs::path> KeyFile(std::string_view key, SuperSaveData::DataFormat format) {
    if (const char* reason = UnsafeKeyReason(key)) {
        Error("SuperSaveData: the key \"{}\" cannot name a file ({}); no file was touched", Printable(key), reason);
        return std::nullopt;
    }
    const char* extension = format == SuperSaveData::DataFormat::JSON ? ".json" : ".bytes";
    return Ready().two / (std::string(key) + extension);
}

}  // namespace

fs::path SuperSaveData::AbsoluteDirectoryPath() { return Ready().absolute; }
fs::path SuperSaveData::DataOne() { return Ready().one; }
fs::path SuperSaveData::DataTwo() { return Ready().two; }
fs::path SuperSaveData::FileFullName() { return Ready().file; }

const std::string* SuperSaveData::Find(std::string_view key) {
    Store& s = Ready();
    auto it = Lookup(s, key);
    return it == s.keyValues.end() ? nullptr : &it->second;
}

void SuperSaveData::Put(std::string_view key, std::string bytes) {
    Store& s = Ready();
    auto it = Lookup(s, key);
    if (it != s.keyValues.end()) it->second = std::move(bytes);
    else s.keyValues.emplace_back(std::string(key), std::move(bytes));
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

void SuperSaveData::DeleteAll() {
    Ready().keyValues.clear();
    Save();
}

void SuperSaveData::Save() {
    Store& s = Ready();
    if (!Platform::Files::WriteAll(s.file, Binary::WriteKeyValues(s.keyValues)))
        Error("SuperSaveData: the store was not saved to {}; it is kept in memory", s.file.string());
}

void SuperSaveData::Load() {
    Store& s = Ready();
    s.keyValues.clear();
    std::error_code ec;
    if (!fs::exists(s.file, ec)) return;
    std::string problem = "it cannot be read";
    if (std::optional<std::string> bytes = Platform::Files::ReadAll(s.file)) {
        if (std::optional<Binary::KeyValues> pairs = Binary::ReadKeyValues(*bytes, &problem)) {
            s.keyValues = std::move(*pairs);
            return;
        }
    }
    // Kept for a look later; the next write starts a good file again.
    fs::path aside = s.file;
    aside += ".corrupt";
    fs::rename(s.file, aside, ec);
    if (ec)
        Error("SuperSaveData: the store file {} does not read back ({}) and cannot be moved aside: {}; starting empty",
              s.file.string(), problem, ec.message());
    else
        Error("SuperSaveData: the store file {} does not read back ({}); moved to {}, starting empty", s.file.string(),
              problem, aside.string());
}

std::optional<std::string> SuperSaveData::EncodeAs(int value, DataFormat format) {
    if (format == DataFormat::Binary) return Encode(value);
    if (format == DataFormat::JSON) return fmt::format("{}", value);
    return std::nullopt;
}

std::optional<std::string> SuperSaveData::EncodeAs(float value, DataFormat format) {
    if (format == DataFormat::Binary) return Encode(value);
    if (format == DataFormat::JSON) return fmt::format("{}", value);
    return std::nullopt;
}

namespace {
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
    if (!fs::remove(*path, ec) || ec) {
        Error("DeleteData Exception: " + std::string(key) + "删除失败 - " + (ec ? ec.message() : "not removed"));
        return;
    }
    Info("DeleteData: " + std::string(key) + "删除成功");
}

void SuperSaveData::UseRoot(std::optional<fs::path> root) {
    TheStore().root = std::move(root);
    Reset();
}

void SuperSaveData::Reset() {
    Store& s = TheStore();
    s.ready = false;
    s.keyValues.clear();
}

}  // namespace Velk::Tool
