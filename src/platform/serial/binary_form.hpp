#pragma once
// The object serialiser's binary form, as far as the save store needs it: single ints and floats,
// and the store file, a map from text keys to the bytes of one value each.
//
// Every number is written byte by byte in little-endian order, whatever the host's order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Serial {

/// The serialiser's forms, in its own numbering.
enum class DataFormat { Binary = 0, JSON = 1, Nodes = 2 };

namespace Binary {

/// The type tokens the store file names its three types by: ours, fixed for every build. A reader
/// takes the tokens it finds as opaque texts.
inline constexpr std::string_view kMapToken = "Quillmoor.Serial.KeyValueMap, platform";
inline constexpr std::string_view kComparerToken = "Quillmoor.Serial.OrdinalStringComparer, platform";
inline constexpr std::string_view kByteArrayToken = "Quillmoor.Serial.ByteArray, platform";

/// 18 and the value: 5 bytes.
std::string WriteInt(std::int32_t value);
/// 20 and the IEEE 754 single: 5 bytes.
std::string WriteFloat(float value);
/// The value of exactly the bytes WriteInt makes; nothing for any other bytes.
std::optional<std::int32_t> ReadInt(std::string_view bytes);
std::optional<float> ReadFloat(std::string_view bytes);

/// Keys with the bytes of their values, in the order the map keeps them.
using KeyValues = std::vector<std::pair<std::string, std::string>>;

/// The whole store file for `pairs`; type and reference ids start afresh at 0.
std::string WriteKeyValues(const KeyValues& pairs);

/// Reads a store file back. Every tag, count and length is checked against the bytes left before
/// it is used; on any mismatch, a duplicate key or bytes after the end, the answer is nothing and
/// `problem` (when given) says what was wrong and where.
std::optional<KeyValues> ReadKeyValues(std::string_view bytes, std::string* problem = nullptr);

}  // namespace Binary
}  // namespace Platform::Serial
