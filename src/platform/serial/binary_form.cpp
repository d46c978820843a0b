/*
 * Turns single ints and floats, and a map from keys to byte values, into tagged bytes and reads
 * them back. Writer appends to one growing string, and Reader moves a single cursor over a view of
 * the input while counting the types named so far, so calls on either must come in the exact order
 * of the bytes. WriteKeyValues and ReadKeyValues each spell out the map's layout, so a change to
 * one needs the matching change to the other. A mismatch inside Reader travels as a Malformed
 * exception, which ReadKeyValues turns into an empty result and a message.
 */
#include "platform/serial/binary_form.hpp"

#include "platform/core/utf16.hpp"

#include <fmt/format.h>

#include <bit>
#include <stdexcept>
#include <unordered_set>

namespace Platform::Serial::Binary {
namespace {

// These values are themselves part of the stored bytes, so renumbering one makes files already
// written unreadable.
enum Tag : unsigned char {
    kNamedStartOfReferenceNode = 0x01,
    kUnnamedStartOfReferenceNode = 0x02,
    kUnnamedStartOfStructNode = 0x04,
    kEndOfNode = 0x05,
    kStartOfArray = 0x06,
    kEndOfArray = 0x07,
    kPrimitiveArray = 0x08,
    kUnnamedInt = 0x18,
    kUnnamedFloat = 0x20,
    kNamedString = 0x27,
    kUnnamedNull = 0x2E,
    kTypeName = 0x2F,
    kTypeId = 0x30,
};
// Stands before each text and marks it as UTF-16 units of two bytes each; Reader::Text accepts no
// other value here.
constexpr unsigned char kWideText = 0x01;

class Writer {
public:
    void Byte(unsigned char b) { out_ += static_cast<char>(b); }
    void U32(std::uint32_t v) {
        // Shifting instead of copying memory keeps the result independent of the host: 0x01020304
        // goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    // The count written is in UTF-16 units, not in bytes or characters. "$k" becomes 01, then 02
    // 00 00 00, then 24 00 6B 00, which is 9 bytes.
    void Text(std::string_view utf8) {
        const std::u16string units = Platform::Text::ToUtf16(utf8);
        Byte(kWideText);
        I32(static_cast<std::int32_t>(units.size()));
        for (char16_t u : units) {
            Byte(static_cast<unsigned char>(u & 0xFF));
            Byte(static_cast<unsigned char>(u >> 8));
        }
    }
    void Raw(std::string_view bytes) { out_.append(bytes); }
    // Moves the buffer out, so this is the last call on a writer.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Thrown by Reader::Fail alone, so that catching it does not also swallow unrelated errors such as
// a failed allocation.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps only a view, so the input must outlive the reader. Each read checks the bytes left before
// it moves pos_, which keeps pos_ within the input and Left() from wrapping around.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Left() const { return in_.size() - pos_; }

    unsigned char Byte() {
        Need(1, "a byte");
        return static_cast<unsigned char>(in_[pos_++]);
    }
    void Expect(unsigned char tag, const char* what) {
        // Taken before the read, so that the message points at the wrong tag and not at the byte
        // after it.
        const std::size_t at = pos_;
        const unsigned char got = Byte();
        if (got != tag) Fail(at, fmt::format("expected {} (tag {:02X}), found {:02X}", what, tag, got));
    }
    std::uint32_t U32() {
        Need(4, "a 32-bit number");
        std::uint32_t v = 0;
        // The step through unsigned char matters: where char is signed, a byte such as 0x80 would
        // otherwise widen to a negative number and set all the higher bits.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::uint64_t U64() {
        Need(8, "a 64-bit count");
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(static_cast<unsigned char>(in_[pos_ + i])) << (8 * i);
        pos_ += 8;
        return v;
    }
    std::string Text() {
        const std::size_t at = pos_;
        Expect(kWideText, "a 16-bit text");
        const std::int32_t count = I32();
        // Checked before the string below is allocated, so a false count costs no memory. The
        // doubling is done in 64 bits because a large count times 2 does not fit in 32.
        if (count < 0 || std::uint64_t(count) * 2 > Left())
            Fail(at, fmt::format("a text of {} units does not fit in the {} bytes left", count, Left()));
        std::u16string units(static_cast<std::size_t>(count), u'\0');
        for (auto& u : units) {
            u = static_cast<char16_t>(static_cast<unsigned char>(in_[pos_]) |
                                      (static_cast<unsigned char>(in_[pos_ + 1]) << 8));
            pos_ += 2;
        }
        return Platform::Text::ToUtf8(units);
    }
    void ExpectText(std::string_view wanted) {
        const std::size_t at = pos_;
        if (Text() != wanted) Fail(at, fmt::format("expected the name \"{}\"", wanted));
    }
    // The result points into the input and is no copy; a caller that keeps the bytes must copy
    // them.
    std::string_view Raw(std::size_t n) {
        Need(n, "the value's bytes");
        std::string_view v = in_.substr(pos_, n);
        pos_ += n;
        return v;
    }
    /// A type entry: none, a new type (its id must be the next one) or one named before.
    void TypeEntry() {
        const std::size_t at = pos_;
        const unsigned char tag = Byte();
        if (tag == kUnnamedNull) return;
        if (tag == kTypeName) {
            const std::uint32_t id = U32();
            // New ids run 0, 1, 2 without gaps, so the count in types_ is enough to tell a known
            // id from an unknown one.
            if (id != types_) Fail(at, fmt::format("type id {} where {} was next", id, types_));
            // Read only to move past the token; the token's wording is not compared with anything.
            Text();
            ++types_;
            return;
        }
        if (tag == kTypeId) {
            const std::uint32_t id = U32();
            if (id >= types_) Fail(at, fmt::format("type id {} was never named", id));
            return;
        }
        Fail(at, fmt::format("expected a type entry, found {:02X}", tag));
    }
    [[noreturn]] void Fail(std::size_t at, const std::string& what) const {
        throw Malformed(fmt::format("at byte {}: {}", at, what));
    }

private:
    void Need(std::size_t n, const char* what) const {
        // Comparing with Left() avoids the sum pos_ + n, which could wrap for a huge n.
        if (Left() < n) Fail(pos_, fmt::format("{} needs {} bytes, {} left", what, n, Left()));
    }
    std::string_view in_;
    std::size_t pos_ = 0;
    std::uint32_t types_ = 0;
};

// The smallest pair: 04 2E, "$k" with an empty key, "$v" without a type and with no bytes, 05 05.
constexpr std::size_t kSmallestPair = 2 + (1 + 9 + 5) + (1 + 9 + 1 + 4) + 9 + 2;

}  // namespace

// The value 1 becomes 18 01 00 00 00.
std::string WriteInt(std::int32_t value) {
    Writer w;
    w.Byte(kUnnamedInt);
    w.I32(value);
    return w.Take();
}

std::string WriteFloat(float value) {
    Writer w;
    w.Byte(kUnnamedFloat);
    // Copies the bit pattern unchanged, so negative zero and NaN keep their bits. 1.0 is
    // 0x3F800000 and becomes 20 00 00 80 3F.
    w.U32(std::bit_cast<std::uint32_t>(value));
    return w.Take();
}

std::optional<std::int32_t> ReadInt(std::string_view bytes) {
    // The size test comes first because bytes[0] needs a non-empty view. It also leaves exactly
    // four bytes for the reader, so I32 cannot throw out of this function.
    if (bytes.size() != 5 || static_cast<unsigned char>(bytes[0]) != kUnnamedInt) return std::nullopt;
    Reader r(bytes.substr(1));
    return r.I32();
}

std::optional<float> ReadFloat(std::string_view bytes) {
    if (bytes.size() != 5 || static_cast<unsigned char>(bytes[0]) != kUnnamedFloat) return std::nullopt;
    Reader r(bytes.substr(1));
    return std::bit_cast<float>(r.U32());
}

// The keys must differ, since ReadKeyValues rejects a file in which one comes twice. Type ids are
// fixed by position: 0 for the map, 1 for the comparer, 2 for the byte array.
std::string WriteKeyValues(const KeyValues& pairs) {
    Writer w;
    // Reference ids count separately from type ids: the map takes 0, the comparer 1 and the values
    // 2 onwards.
    std::int32_t nextReference = 0;
    w.Byte(kUnnamedStartOfReferenceNode);
    w.Byte(kTypeName);
    w.I32(0);
    w.Text(kMapToken);
    w.I32(nextReference++);

    w.Byte(kNamedStartOfReferenceNode);
    w.Text("comparer");
    w.Byte(kTypeName);
    w.I32(1);
    w.Text(kComparerToken);
    w.I32(nextReference++);
    w.Byte(kEndOfNode);

    w.Byte(kStartOfArray);
    w.U64(pairs.size());
    // The first value names its type in full and the later ones refer to id 2. An empty map never
    // names it.
    bool byteArrayNamed = false;
    for (const auto& [key, value] : pairs) {
        w.Byte(kUnnamedStartOfStructNode);
        // A pair carries no type, and as a struct node it has no reference id either.
        w.Byte(kUnnamedNull);
        w.Byte(kNamedString);
        w.Text("$k");
        w.Text(key);
        w.Byte(kNamedStartOfReferenceNode);
        w.Text("$v");
        if (!byteArrayNamed) {
            w.Byte(kTypeName);
            w.I32(2);
            w.Text(kByteArrayToken);
            byteArrayNamed = true;
        } else {
            w.Byte(kTypeId);
            w.I32(2);
        }
        w.I32(nextReference++);
        w.Byte(kPrimitiveArray);
        w.I32(static_cast<std::int32_t>(value.size()));
        // The size of one element in bytes, which ReadKeyValues insists on.
        w.I32(1);
        w.Raw(value);
        // The first end closes "$v", the second the pair around it.
        w.Byte(kEndOfNode);
        w.Byte(kEndOfNode);
    }
    w.Byte(kEndOfArray);
    w.Byte(kEndOfNode);
    return w.Take();
}

// Leaves `problem` untouched on success. Pairs read before a mismatch are dropped with the rest.
std::optional<KeyValues> ReadKeyValues(std::string_view bytes, std::string* problem) {
    Reader r(bytes);
    try {
        r.Expect(kUnnamedStartOfReferenceNode, "the map");
        r.TypeEntry();
        // Reference ids are read to move past them but not checked.
        r.U32();
        r.Expect(kNamedStartOfReferenceNode, "the comparer");
        r.ExpectText("comparer");
        r.TypeEntry();
        r.U32();
        r.Expect(kEndOfNode, "the end of the comparer");

        const std::size_t countAt = r.Position();
        r.Expect(kStartOfArray, "the array of pairs");
        const std::uint64_t count = r.U64();
        // The smallest pair takes 43 bytes, so with 100 bytes left a count above 2 fails. This
        // bounds both reserves below by the size of the input, and dividing avoids overflow in
        // count times 43.
        if (count > r.Left() / kSmallestPair)
            r.Fail(countAt, fmt::format("{} pairs cannot fit in the {} bytes left", count, r.Left()));

        KeyValues pairs;
        pairs.reserve(static_cast<std::size_t>(count));
        std::unordered_set<std::string> keys;
        keys.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            r.Expect(kUnnamedStartOfStructNode, "a pair");
            r.TypeEntry();
            r.Expect(kNamedString, "the key");
            r.ExpectText("$k");
            const std::size_t keyAt = r.Position();
            std::string key = r.Text();
            // The set takes its own copy, because key is moved into pairs at the end of the round.
            if (!keys.insert(key).second) r.Fail(keyAt, fmt::format("the key \"{}\" comes twice", key));
            r.Expect(kNamedStartOfReferenceNode, "the value");
            r.ExpectText("$v");
            r.TypeEntry();
            r.U32();
            const std::size_t arrayAt = r.Position();
            r.Expect(kPrimitiveArray, "the value's bytes");
            const std::int32_t length = r.I32();
            const std::uint32_t elementSize = r.U32();
            if (elementSize != 1)
                r.Fail(arrayAt, fmt::format("elements of {} bytes where 1 was expected", elementSize));
            // The sign is tested first, since a negative length turned into an unsigned number
            // would become huge.
            if (length < 0 || std::uint64_t(length) > r.Left())
                r.Fail(arrayAt, fmt::format("{} bytes of value with {} left", length, r.Left()));
            // Copies the bytes out of the view, so the result does not depend on the input staying
            // alive.
            std::string value(r.Raw(static_cast<std::size_t>(length)));
            r.Expect(kEndOfNode, "the end of the value");
            r.Expect(kEndOfNode, "the end of the pair");
            pairs.emplace_back(std::move(key), std::move(value));
        }
        r.Expect(kEndOfArray, "the end of the array");
        r.Expect(kEndOfNode, "the end of the map");
        if (r.Left() != 0) r.Fail(r.Position(), fmt::format("{} bytes after the end of the map", r.Left()));
        return pairs;
    } catch (const Malformed& e) {
        if (problem) *problem = e.what();
        return std::nullopt;
    }
}

}  // namespace Platform::Serial::Binary
