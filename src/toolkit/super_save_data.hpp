#pragma once
// The device-local store of small values under text keys, mirrored whole in one file that is
// rewritten after every change; beside it, one file per key for callers that want their own.
#include "platform/core/log.hpp"
#include "platform/serial/binary_form.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Velk::Tool {

/// Static: set up at the first use of any operation (folders, then the file read back) and kept
/// for the life of the process. The in-memory map is the truth while the game runs; the file is
/// written through a temporary file and a rename, so a crash mid-write keeps the old one. Keeps
/// ints and floats. Main thread only.
class SuperSaveData {
public:
    using DataFormat = Platform::Serial::DataFormat;

    static constexpr std::string_view FileName = "U1587wea";

    /// <data folder>/SuperSaveData, its folders "One" (the store file) and "Two" (per-key files).
    static std::filesystem::path AbsoluteDirectoryPath();
    static std::filesystem::path DataOne();
    static std::filesystem::path DataTwo();
    static std::filesystem::path FileFullName();

    /// The value under `key`; `defaultValue` when it is absent, and also (with a warning) when it
    /// was stored with another type.
    template <typename T>
    static T Get(std::string_view key, T defaultValue) {
        static_assert(kStorable<T>, "the store keeps int and float values");
        const std::string* bytes = Find(key);
        if (!bytes) return defaultValue;
        if (std::optional<T> value = Decode<T>(*bytes)) return *value;
        WarnWrongType(key, TypeName<T>());
        return defaultValue;
    }
    /// Stores `value` under `key` (a replaced key keeps its place) and rewrites the file.
    template <typename T>
    static void Set(std::string_view key, T value) {
        static_assert(kStorable<T>, "the store keeps int and float values");
        Put(key, Encode(value));
    }
    static bool HasKey(std::string_view key);
    /// Removes `key` and rewrites the file; an absent key is a warning and writes nothing.
    static void DeleteKey(std::string_view key);
    /// Empties the store and writes the empty map.
    static void DeleteAll();
    /// Writes the whole map; a failure is logged as an error and the map stays as it is. Writes
    /// nothing in a session whose file could not be read.
    static void Save();
    /// Reads the file into the map; no file means an empty store. A file that was read and does
    /// not parse is corrupt: it is moved aside as "<name>.corrupt-<unix time>" (the five newest
    /// such copies are kept), logged as an error, and the store starts empty. A file that cannot be
    /// opened or read is not corrupt: it stays where it is, the error says why, and the store
    /// starts empty and keeps to memory for the rest of the session.
    static void Load();

    /// One file per key under DataTwo(): "<key>.bytes", or "<key>.json" for JSON. Keys that are
    /// empty or hold a path separator, "..", NUL or a control character are refused with an
    /// error and touch no file. Failures are logged and go no further.
    template <typename T>
    static void SaveData(std::string_view key, T value, DataFormat format = DataFormat::Binary) {
        static_assert(kStorable<T>, "per-key files keep int and float values");
        WriteFile(key, EncodeAs(value, format), format);
    }
    template <typename T>
    static T LoadData(std::string_view key, T defaultValue, DataFormat format = DataFormat::Binary) {
        static_assert(kStorable<T>, "per-key files keep int and float values");
        const std::optional<std::string> bytes = ReadFile(key, format);
        if (!bytes) return defaultValue;
        if (std::optional<T> value = DecodeAs<T>(*bytes, format)) return *value;
        Platform::Log::Info(std::string(key) + "表示加载失败");
        return defaultValue;
    }
    static void DeleteData(std::string_view key, DataFormat format = DataFormat::Binary);

    /// Tests: use `root` instead of the persistent data folder (nothing: the data folder again)
    /// and set up afresh at the next use.
    static void UseRoot(std::optional<std::filesystem::path> root);
    /// Tests: forget the map and the set-up, as a restart of the game would.
    static void Reset();

private:
    template <typename T>
    static constexpr bool kStorable = std::is_same_v<T, int> || std::is_same_v<T, float>;
    template <typename T>
    static constexpr const char* TypeName() {
        return std::is_same_v<T, int> ? "int" : "float";
    }

    static std::string Encode(int value) { return Platform::Serial::Binary::WriteInt(value); }
    static std::string Encode(float value) { return Platform::Serial::Binary::WriteFloat(value); }
    template <typename T>
    static std::optional<T> Decode(std::string_view bytes) {
        if constexpr (std::is_same_v<T, int>) return Platform::Serial::Binary::ReadInt(bytes);
        else return Platform::Serial::Binary::ReadFloat(bytes);
    }
    /// Nothing for a format that cannot hold the value.
    static std::optional<std::string> EncodeAs(int value, DataFormat format);
    static std::optional<std::string> EncodeAs(float value, DataFormat format);
    template <typename T>
    static std::optional<T> DecodeAs(std::string_view bytes, DataFormat format) {
        if (format == DataFormat::Binary) return Decode<T>(bytes);
        if (format == DataFormat::JSON) return DecodeJson<T>(bytes);
        return std::nullopt;
    }
    template <typename T>
    static std::optional<T> DecodeJson(std::string_view text);

    static const std::string* Find(std::string_view key);
    static void Put(std::string_view key, std::string bytes);
    static void WarnWrongType(std::string_view key, const char* type);
    static void WriteFile(std::string_view key, const std::optional<std::string>& bytes, DataFormat format);
    static std::optional<std::string> ReadFile(std::string_view key, DataFormat format);
};

template <>
std::optional<int> SuperSaveData::DecodeJson<int>(std::string_view text);
template <>
std::optional<float> SuperSaveData::DecodeJson<float>(std::string_view text);

}  // namespace Velk::Tool
