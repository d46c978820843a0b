#pragma once
// Fighter records as snapshot text, and that text as Base64: the form the cloud carries and the
// deep copy of a record goes through.
#include "battle/fighter/player_save_data.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace Velk::Engine {

/// The type tokens every client writes; a reader only logs tokens it does not know.
namespace SnapshotTypes {
inline constexpr std::string_view kPlayerSaveData = "Velk.Engine.PlayerSaveData, Quillmoor";
inline constexpr std::string_view kSaveItemDataList =
    "System.Collections.Generic.List`1[[Velk.Engine.SaveItemData, Quillmoor]], mscorlib";
inline constexpr std::string_view kSaveItemData = "Velk.Engine.SaveItemData, Quillmoor";
inline constexpr std::string_view kVector3Int = "Velk.Engine.Vector3Int, Quillmoor";
}  // namespace SnapshotTypes

/// The record's text. An empty name is written as null, the record's form of "no name".
std::string WritePlayerSaveText(const PlayerSaveData& record);

/// A new record from a text, or nothing (with a warning) when the text is malformed, passes the
/// reader's limits, is not a record, or holds a number that does not fit its field (an integer
/// beyond 32 bits, a float that is not finite). Unknown members are logged and skipped; a null
/// name or item list reads as empty. `hasItemList`, when given, says whether "data" held a list:
/// a record built from a fighter always has one, so a download without one is not such a record.
std::optional<PlayerSaveData> ReadPlayerSaveText(std::string_view text, bool* hasItemList = nullptr);

/// Base64 of the text's bytes.
std::string EncodePlayerSaveData(const PlayerSaveData& record);
/// The record of a Base64 string, or nothing when either layer does not read.
std::optional<PlayerSaveData> DecodePlayerSaveData(std::string_view base64, bool* hasItemList = nullptr);

}  // namespace Velk::Engine
