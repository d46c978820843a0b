/*
 * Converts a player's record to snapshot text and back, with Base64 as the outer layer. Writing
 * builds a tree of SnapshotNode and serialises it; reading parses such a tree and copies its
 * members by name, in whatever order they come. One FieldReader goes through all the nested
 * readers, so a number that does not fit, even deep in an item, fails the whole record at the end.
 * Whether an item list was present is reported apart from the record, since an absent list and an
 * empty one both leave no items.
 */
#include "game/player_save_text.hpp"

#include "platform/core/log.hpp"
#include "platform/serial/base64.hpp"
#include "platform/serial/snapshot_text.hpp"

namespace Velk::Engine {

using Platform::Serial::SnapshotNode;
using Kind = SnapshotNode::Kind;

namespace {

// A text no larger than the reader takes, in Base64.
constexpr std::size_t kMaxTextBytes = Platform::Serial::SnapshotReadLimits{}.maxBytes;

SnapshotNode WriteItem(const SaveItemData& item) {
    // The parts of the cell carry no names, so their order x, y, z is the format: ReadCell takes
    // them back by position.
    SnapshotNode cell = SnapshotNode::Struct(std::string(SnapshotTypes::kVector3Int));
    cell.elements = {SnapshotNode::Int(item.InventoryPos.x), SnapshotNode::Int(item.InventoryPos.y),
                     SnapshotNode::Int(item.InventoryPos.z)};
    SnapshotNode node = SnapshotNode::Object(std::string(SnapshotTypes::kSaveItemData));
    node.Add("ItemID", SnapshotNode::Int(item.ItemID));
    node.Add("RotationState_int", SnapshotNode::Int(item.RotationState_int));
    node.Add("InventoryPos", std::move(cell));
    return node;
}

// A differing type name is only logged. The node's kind and member names decide what is read.
void NoteType(const SnapshotNode& node, std::string_view expected, std::string_view field) {
    if (!node.type.empty() && node.type != expected)
        Platform::Log::Info("snapshot text: {} has type \"{}\"; read as \"{}\"", field, node.type, expected);
}

/// Reads the members of one node. A value of the wrong kind is logged and skipped; a number that
/// does not fit its field fails the whole text.
class FieldReader {
public:
    // Cleared by Reject and not set again. Reading goes on afterwards, so further bad fields are
    // logged too.
    bool ok = true;

    void Int(const SnapshotNode& v, std::string_view name, int& out) {
        // Kind::Float is not accepted here, though Float takes it, so a float in an integer field
        // is skipped and not rounded.
        if (v.kind != Kind::Number && v.kind != Kind::Integer) return Skip(name);
        // A value such as 3000000000 is above the 32-bit maximum of 2147483647, so it is rejected
        // and out keeps what it had.
        if (auto n = Platform::Serial::ToInt32(v)) out = *n;
        else Reject(name, v.text);
    }
    void Float(const SnapshotNode& v, std::string_view name, float& out) {
        if (v.kind != Kind::Number && v.kind != Kind::Integer && v.kind != Kind::Float) return Skip(name);
        if (auto f = Platform::Serial::ToFloat(v)) out = *f;
        else Reject(name, v.text);
    }
    void Skip(std::string_view name) {
        Platform::Log::Warning("snapshot text: \"{}\" has a value of the wrong kind; skipped", name);
    }
    void Reject(std::string_view name, std::string_view literal) {
        Platform::Log::Warning("snapshot text rejected: \"{}\" is {}, which does not fit", name, literal);
        ok = false;
    }
};

void ReadCell(const SnapshotNode& v, FieldReader& fields, Vector3Int& out) {
    // A cell with more or fewer than three parts is skipped whole, not filled in part.
    if ((v.kind != Kind::Struct && v.kind != Kind::Object) || v.elements.size() != 3)
        return fields.Skip("InventoryPos");
    NoteType(v, SnapshotTypes::kVector3Int, "InventoryPos");
    fields.Int(v.elements[0], "InventoryPos.x", out.x);
    fields.Int(v.elements[1], "InventoryPos.y", out.y);
    fields.Int(v.elements[2], "InventoryPos.z", out.z);
}

void ReadItem(const SnapshotNode& node, FieldReader& fields, SaveItemData& item) {
    NoteType(node, SnapshotTypes::kSaveItemData, "an item record");
    for (const auto& [name, v] : node.members) {
        if (name == "ItemID") fields.Int(v, name, item.ItemID);
        else if (name == "RotationState_int") fields.Int(v, name, item.RotationState_int);
        else if (name == "InventoryPos") ReadCell(v, fields, item.InventoryPos);
        else Platform::Log::Warning("snapshot text: an item record has no field \"{}\"; skipped", name);
    }
}

// Returns whether a list was there, not whether it held anything: an empty list gives true. Null
// gives false without a warning, and any other kind gives false with one.
bool ReadItems(const SnapshotNode& v, FieldReader& fields, std::vector<SaveItemData>& out) {
    if (v.kind == Kind::Null) return false;
    if (v.kind != Kind::List) {
        fields.Skip("data");
        return false;
    }
    NoteType(v, SnapshotTypes::kSaveItemDataList, "data");
    for (const auto& e : v.elements) {
        if (e.kind != Kind::Object) {
            // Only this entry is dropped, so the result can be shorter than the list in the text
            // and still count as present.
            fields.Skip("data[]");
            continue;
        }
        SaveItemData item;
        ReadItem(e, fields, item);
        // Added even if some of its fields were skipped; those keep the defaults of SaveItemData.
        out.push_back(item);
    }
    return true;
}

}  // namespace

std::string WritePlayerSaveText(const PlayerSaveData& record) {
    SnapshotNode list = SnapshotNode::List(std::string(SnapshotTypes::kSaveItemDataList));
    for (const auto& item : record.data) list.elements.push_back(WriteItem(item));
    SnapshotNode root = SnapshotNode::Object(std::string(SnapshotTypes::kPlayerSaveData));
    root.Add("CharacterType", SnapshotNode::Int(record.CharacterType));
    // An empty name is written as null, which the reader passes over without a warning.
    root.Add("PlayerName", record.PlayerName.empty() ? SnapshotNode::Null() : SnapshotNode::String(record.PlayerName));
    root.Add("Rounds", SnapshotNode::Int(record.Rounds));
    root.Add("data", std::move(list));
    root.Add("Money", SnapshotNode::Int(record.Money));
    root.Add("HP", SnapshotNode::Float(record.HP));
    root.Add("Mp", SnapshotNode::Float(record.Mp));
    return Platform::Serial::WriteSnapshotText(root);
}

std::optional<PlayerSaveData> ReadPlayerSaveText(std::string_view text, bool* hasItemList) {
    if (hasItemList) *hasItemList = false;
    std::optional<SnapshotNode> root = Platform::Serial::ReadSnapshotText(text);
    if (!root) return std::nullopt;
    if (root->kind != Kind::Object) {
        Platform::Log::Warning("snapshot text rejected: it holds no record");
        return std::nullopt;
    }
    NoteType(*root, SnapshotTypes::kPlayerSaveData, "the record");
    PlayerSaveData record;
    FieldReader fields;
    bool listed = false;
    for (const auto& [name, v] : root->members) {
        if (name == "CharacterType") fields.Int(v, name, record.CharacterType);
        else if (name == "Rounds") fields.Int(v, name, record.Rounds);
        else if (name == "Money") fields.Int(v, name, record.Money);
        else if (name == "HP") fields.Float(v, name, record.HP);
        else if (name == "Mp") fields.Float(v, name, record.Mp);
        else if (name == "data") listed = ReadItems(v, fields, record.data);
        else if (name == "PlayerName") {
            if (v.kind == Kind::String) record.PlayerName = v.text;
            else if (v.kind != Kind::Null) fields.Skip(name);
        } else {
            Platform::Log::Warning("snapshot text: the record has no field \"{}\"; skipped", name);
        }
    }
    // Tested after the loop, so each number that does not fit has been logged by now. The record
    // is then given up, and hasItemList stays false.
    if (!fields.ok) return std::nullopt;
    if (hasItemList) *hasItemList = listed;
    return record;
}

std::string EncodePlayerSaveData(const PlayerSaveData& record) {
    return Platform::Base64::Encode(WritePlayerSaveText(record));
}

std::optional<PlayerSaveData> DecodePlayerSaveData(std::string_view base64, bool* hasItemList) {
    // Cleared here as well, because a failed decode returns before ReadPlayerSaveText could do it.
    if (hasItemList) *hasItemList = false;
    // The reader's own byte limit goes to the decoder, so a text too large to be read is refused
    // before any parsing.
    std::optional<std::string> bytes = Platform::Base64::Decode(base64, kMaxTextBytes);
    if (!bytes) {
        Platform::Log::Warning("snapshot rejected: not Base64, or more than {} bytes", kMaxTextBytes);
        return std::nullopt;
    }
    return ReadPlayerSaveText(*bytes, hasItemList);
}

}  // namespace Velk::Engine
