#pragma once
// The object serialiser's indented text form, as the cloud snapshots carry it: a tree of nodes
// with "$id", "$type", "$rlength" and "$rcontent" entries. Plain ASCII; every other character is
// escaped per UTF-16 unit. The text is not JSON: it has unnamed entries and bare type numbers, so
// it has its own writer and reader here. What the nodes mean is the caller's business.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Serial {

struct SnapshotMember;

/// One value of the text; owns its children by value.
struct SnapshotNode {
    enum class Kind {
        Null,
        Integer,
        Float,
        /// Read only: a number as it stood in the text; see ToInt32 and ToFloat.
        Number,
        String,
        /// A referenced object: "$id", "$type", then named members.
        Object,
        /// A referenced list: "$id", "$type", "$rlength", "$rcontent" and the elements.
        List,
        /// A value type: "$type", then unnamed elements; no "$id".
        Struct,
    };

    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    float real = 0;
    /// String: the UTF-8 text. Number: the literal.
    std::string text;
    /// The type's token. Written once per text with its number; read back from either form.
    std::string type;
    /// Read only: the "$id" of an object or list, when it had one.
    std::optional<std::int64_t> id;
    /// Object: named members in order.
    std::vector<SnapshotMember> members;
    /// List elements, or the unnamed entries of a struct (or of any node, when read).
    std::vector<SnapshotNode> elements;

    static SnapshotNode Null();
    static SnapshotNode Int(std::int64_t v);
    static SnapshotNode Float(float v);
    static SnapshotNode String(std::string utf8);
    static SnapshotNode Object(std::string type);
    static SnapshotNode List(std::string type);
    static SnapshotNode Struct(std::string type);

    /// Object builder: appends a named member.
    SnapshotNode& Add(std::string name, SnapshotNode value);
    /// The first member of that name, or nullptr. Valid while this node is unchanged.
    const SnapshotNode* Member(std::string_view name) const;
};

struct SnapshotMember {
    std::string name;
    SnapshotNode value;
};

/// The text of a tree; reference and type numbers start at 0 for every call. Member names are
/// escaped as strings are, so for every tree the reader accepts, the text written from it reads
/// back to a tree that writes the same text.
std::string WriteSnapshotText(const SnapshotNode& root);

/// The float as the shortest decimal that reads back as the same 32-bit float, in the general
/// form: "100", "50.5", "0.0001", "1E+07", "1E-05". Non-finite values give "NaN", "Infinity", "-Infinity".
std::string FormatSnapshotFloat(float value);

struct SnapshotReadLimits {
    std::size_t maxBytes = 64 * 1024;
    /// Objects, lists, structs and element sequences each count one level.
    int maxDepth = 8;
};

/// The tree of a text, or nothing (with a warning saying why) when the text is malformed or
/// passes a limit. A "$type" is resolved to its token's text and nothing more: the caller decides
/// what a node is from where it stands. No allocation is sized from "$rlength". Unpaired
/// surrogates and broken UTF-8 become U+FFFD.
std::optional<SnapshotNode> ReadSnapshotText(std::string_view text, const SnapshotReadLimits& limits = {});

/// A read Number (or a written Integer) that is an integer literal within 32 bits.
std::optional<std::int32_t> ToInt32(const SnapshotNode& node);
/// A read Number in any decimal form (with or without a point, "e" or "E"), or a written Integer
/// or Float, when it is a finite 32-bit float.
std::optional<float> ToFloat(const SnapshotNode& node);

}  // namespace Platform::Serial
