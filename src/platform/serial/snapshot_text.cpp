/*
 * Writes a SnapshotNode tree as JSON-like text with "$id", "$type", "$rlength" and "$rcontent"
 * entries, and parses such text back into a tree. Value and Composite call each other down the
 * tree, in Writer as in Reader. Type numbers belong to one Writer or Reader, so each text starts
 * afresh. Broken syntax ends the parse with a warning and no result, while a wrong list length or
 * an unknown type number is only logged. Numbers read from a text stay literals until ToInt32 or
 * ToFloat converts them.
 */
#include "platform/serial/snapshot_text.hpp"

#include "platform/core/log.hpp"
#include "platform/core/utf16.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <system_error>

namespace Platform::Serial {

SnapshotNode SnapshotNode::Null() { return {}; }
SnapshotNode SnapshotNode::Int(std::int64_t v) {
    SnapshotNode n;
    n.kind = Kind::Integer;
    n.integer = v;
    return n;
}
SnapshotNode SnapshotNode::Float(float v) {
    SnapshotNode n;
    n.kind = Kind::Float;
    n.real = v;
    return n;
}
// The text is kept unescaped; AppendQuoted adds the quotes and escapes when the node is written.
SnapshotNode SnapshotNode::String(std::string utf8) {
    SnapshotNode n;
    n.kind = Kind::String;
    n.text = std::move(utf8);
    return n;
}
// Objects and lists get an "$id" when written; structs do not.
SnapshotNode SnapshotNode::Object(std::string type) {
    SnapshotNode n;
    n.kind = Kind::Object;
    n.type = std::move(type);
    return n;
}
SnapshotNode SnapshotNode::List(std::string type) {
    SnapshotNode n;
    n.kind = Kind::List;
    n.type = std::move(type);
    return n;
}
// A struct may hold named members and also unnamed values in elements, which are written after the
// members.
SnapshotNode SnapshotNode::Struct(std::string type) {
    SnapshotNode n;
    n.kind = Kind::Struct;
    n.type = std::move(type);
    return n;
}

// Does not look for an existing member of the same name. Returns this node so that calls can be
// chained.
SnapshotNode& SnapshotNode::Add(std::string name, SnapshotNode value) {
    members.push_back({std::move(name), std::move(value)});
    return *this;
}

// Searches in order, so the first of several equal names wins, and gives null when there is none.
// The pointer leads into members and may dangle once another member is added.
const SnapshotNode* SnapshotNode::Member(std::string_view name) const {
    for (const auto& m : members)
        if (m.name == name) return &m.value;
    return nullptr;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// The code point at `i` (advanced past it); broken or overlong sequences and encoded surrogates
/// give U+FFFD and skip one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must make sure that `i` is inside the text.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // thereby caught as overlong.
    char32_t least = 0;
    if ((c & 0xE0) == 0xC0) length = 2, cp = c & 0x1F, least = 0x80;
    else if ((c & 0xF0) == 0xE0) length = 3, cp = c & 0x0F, least = 0x800;
    else if ((c & 0xF8) == 0xF0) length = 4, cp = c & 0x07, least = 0x10000;
    // Length 0 means a stray continuation byte or a lead byte of no known form. The second test
    // catches a sequence cut off by the end of the text, so the loop below needs no bounds check.
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) {
            // Skipping just the lead byte lets the following bytes be read on their own: E2 41 42
            // gives U+FFFD, then "A" and "B".
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits. E2 82 AC starts with 2, goes to 0x82 and ends at
        // 0x20AC.
        cp = cp << 6 | (d & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

void AppendUnitEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[unit >> shift & 0xF];
}

void AppendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            // \0 and \a are not JSON escapes, but Reader::String understands both.
            case 0:
                out += "\\0";
                break;
            case 7:
                out += "\\a";
                break;
            case 8:
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case 12:
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x10000) {
                    AppendUnitEscape(out, static_cast<unsigned>(cp));
                } else {
                    const char32_t v = cp - 0x10000;
                    AppendUnitEscape(out, static_cast<unsigned>(0xD800 + (v >> 10)));
                    AppendUnitEscape(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
                }
        }
    }
    out += '"';
}

class Writer {
public:
    std::string Take() { return std::move(out_); }

    // Writes the value at the current place without a line break before it. `depth` is the indent
    // of the line it starts on, to which Composite returns for its closing brace.
    void Value(const SnapshotNode& node, int depth) {
        using Kind = SnapshotNode::Kind;
        switch (node.kind) {
            case Kind::Null:
                out_ += "null";
                return;
            case Kind::Integer:
                out_ += std::to_string(node.integer);
                return;
            case Kind::Float:
                out_ += FormatSnapshotFloat(node.real);
                return;
            case Kind::Number:
                // A literal read from a text goes back unchanged, so no digits are lost through a
                // conversion.
                out_ += node.text;
                return;
            case Kind::String:
                AppendQuoted(out_, node.text);
                return;
            case Kind::Object:
            case Kind::List:
            case Kind::Struct:
                Composite(node, depth);
                return;
        }
    }

private:
    void Line(int depth) {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth) * 4, ' ');
    }

    /// Starts the next entry of a node: the comma that ends the previous one, then a new line.
    void Entry(bool& first, int depth) {
        if (!first) out_ += ',';
        first = false;
        Line(depth);
    }

    void TypeEntry(const std::string& token) {
        out_ += "\"$type\": ";
        // The size is taken before the insertion, so tokens are numbered 0, 1, 2 in order of first
        // use. The first use of token A writes "0|A" in quotes, a later one a bare 0.
        auto [it, added] = types_.try_emplace(token, static_cast<int>(types_.size()));
        if (added) AppendQuoted(out_, std::to_string(it->second) + "|" + token);
        else out_ += std::to_string(it->second);
    }

    void Composite(const SnapshotNode& node, int depth) {
        using Kind = SnapshotNode::Kind;
        const int inner = depth + 1;
        bool first = true;
        out_ += '{';
        if (node.kind != Kind::Struct) {
            Entry(first, inner);
            // The id is taken before the children are written, so a parent's number is always
            // lower than those of the nodes inside it.
            out_ += "\"$id\": " + std::to_string(nextId_++);
        }
        Entry(first, inner);
        TypeEntry(node.type);
        if (node.kind == Kind::List) {
            Entry(first, inner);
            // Must come before "$rcontent", because the reader compares the elements with the
            // length it has seen by then.
            out_ += "\"$rlength\": " + std::to_string(node.elements.size());
            Entry(first, inner);
            out_ += "\"$rcontent\": [";
            // Commas between elements are counted apart from those between the node's own entries.
            bool firstElement = true;
            for (const auto& e : node.elements) {
                Entry(firstElement, inner + 1);
                Value(e, inner + 1);
            }
            Line(inner);
            out_ += ']';
        } else {
            for (const auto& m : node.members) {
                Entry(first, inner);
                // The game's names need no escape, but a name read from a text may.
                AppendQuoted(out_, m.name);
                out_ += ": ";
                Value(m.value, inner);
            }
            // These values have no name and are written bare; Reader::Composite puts them back
            // into elements.
            if (node.kind == Kind::Struct)
                for (const auto& e : node.elements) {
                    Entry(first, inner);
                    Value(e, inner);
                }
        }
        Line(depth);
        out_ += '}';
    }

    std::string out_;
    std::map<std::string, int> types_;
    std::int64_t nextId_ = 0;
};

// ---- Reading ----

class Reader {
public:
    Reader(std::string_view text, const SnapshotReadLimits& limits) : s_(text), limits_(limits) {}

    // The root stands at depth 0 and blanks may follow it, but nothing else.
    std::optional<SnapshotNode> Root() {
        SnapshotNode root;
        if (!Value(root, 0)) return std::nullopt;
        SkipBlanks();
        if (pos_ != s_.size()) return Fail("text after the end");
        return root;
    }

private:
    // Logs only the first failure, the one closest to the cause. The nullopt result lets a
    // function returning an optional pass it straight on; Failed does the same for those returning
    // bool.
    std::nullopt_t Fail(std::string_view why) {
        if (!failed_) Log::Warning("snapshot text rejected: {} at byte {}", why, pos_);
        failed_ = true;
        return std::nullopt;
    }
    bool Failed(std::string_view why) {
        Fail(why);
        return false;
    }

    void SkipBlanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    // Moves past blanks even when the answer is no, so afterwards the cursor stands on the next
    // character that counts, or at the end.
    bool Peek(char c) {
        SkipBlanks();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    bool Expect(char c) {
        if (!Peek(c)) return Failed(std::string("expected '") + c + "'");
        ++pos_;
        return true;
    }

    // `out` must be a fresh node, because Composite appends to its lists. `depth` counts the
    // levels already open, and only an opening brace adds one here.
    bool Value(SnapshotNode& out, int depth) {
        SkipBlanks();
        if (pos_ >= s_.size()) return Failed("unexpected end");
        const char c = s_[pos_];
        if (c == '{') return Composite(out, depth + 1);
        if (c == '"') {
            out.kind = SnapshotNode::Kind::String;
            return String(out.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            out.kind = SnapshotNode::Kind::Number;
            return Number(out.text);
        }
        if (s_.substr(pos_, 4) == "null") {
            pos_ += 4;
            out.kind = SnapshotNode::Kind::Null;
            return true;
        }
        return Failed("unknown value");
    }

    // Checks the form and keeps the literal without converting it, so a number of any length
    // passes here. The cursor must stand on a minus sign or a digit.
    bool Number(std::string& literal) {
        const std::size_t start = pos_;
        auto digits = [&] {
            const std::size_t from = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            // False when there was no digit at all, which is what refuses "-", "1." and "1e".
            return pos_ > from;
        };
        if (s_[pos_] == '-') ++pos_;
        if (!digits()) return Failed("a number without digits");
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!digits()) return Failed("a number without digits after its point");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digits()) return Failed("a number without exponent digits");
        }
        literal.assign(s_.substr(start, pos_ - start));
        return true;
    }

    bool Hex4(unsigned& unit) {
        // Checked once up front, so the loop can read four characters without looking for the end.
        if (pos_ + 4 > s_.size()) return Failed("a short \\u escape");
        unit = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[pos_++];
            unit <<= 4;
            if (c >= '0' && c <= '9') unit |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') unit |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') unit |= static_cast<unsigned>(c - 'A' + 10);
            else return Failed("a \\u escape without four hex digits");
        }
        return true;
    }

    // Expects the cursor on the opening quote and leaves it after the closing one. Line breaks and
    // other control characters inside the quotes are taken as they are.
    bool String(std::string& out) {
        ++pos_;  // the opening quote
        out.clear();
        while (true) {
            if (pos_ >= s_.size()) return Failed("an unterminated string");
            const char c = s_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (static_cast<unsigned char>(c) >= 0x80) {
                // Decoding and encoding again, rather than copying, turns broken bytes into
                // U+FFFD.
                Text::AppendUtf8(out, NextCodePoint(s_, pos_));
                continue;
            }
            ++pos_;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) return Failed("an unterminated string");
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '0':
                    out += '\0';
                    break;
                case 'a':
                    out += '\a';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'u': {
                    unsigned unit = 0;
                    if (!Hex4(unit)) return false;
                    if (unit >= 0xD800 && unit <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
                        const std::size_t back = pos_;
                        pos_ += 2;
                        unsigned low = 0;
                        if (!Hex4(low)) return false;
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            Text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                            break;
                        }
                        pos_ = back;  // the next escape stands on its own
                    }
                    Text::AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
                    break;
                }
                default:
                    return Failed("an unknown escape");
            }
        }
    }

    /// "$type": a "n|token" string that introduces type number n, or a bare n introduced earlier.
    bool TypeEntry(SnapshotNode& node, int depth) {
        SnapshotNode v;
        if (!Value(v, depth)) return false;
        if (v.kind == SnapshotNode::Kind::String) {
            const std::size_t bar = v.text.find('|');
            std::int64_t number = 0;
            const char* first = v.text.data();
            // Without a bar the range is empty, from_chars fails and the whole text becomes the
            // type.
            const char* last = first + (bar == std::string::npos ? 0 : bar);
            auto [end, ec] = std::from_chars(first, last, number);
            // The part before the first bar must be a number to its last character. "3|Foo"
            // introduces type 3 as "Foo", while "x|Foo" is kept whole and introduces nothing.
            if (bar != std::string::npos && ec == std::errc() && end == last) {
                node.type = v.text.substr(bar + 1);
                types_[number] = node.type;
            } else {
                node.type = v.text;
            }
            return true;
        }
        if (v.kind == SnapshotNode::Kind::Number) {
            std::int64_t number = -1;
            std::from_chars(v.text.data(), v.text.data() + v.text.size(), number);
            // An unknown number leaves the node's type as it was, and reading goes on.
            if (auto it = types_.find(number); it != types_.end()) node.type = it->second;
            else Log::Warning("snapshot text: type number {} was not introduced", v.text);
            return true;
        }
        return Failed("a \"$type\" that is neither a string nor a number");
    }

    bool Elements(SnapshotNode& node, int depth, std::optional<std::int64_t> expected) {
        // The brackets count as a level of their own. In a list at the root, the braces are level
        // 1, the brackets 2 and an object among the elements 3.
        if (depth > limits_.maxDepth) return Failed("nesting too deep");
        if (!Expect('[')) return false;
        // Looking for the bracket before each element accepts an empty list and also a comma after
        // the last element.
        while (!Peek(']')) {
            SnapshotNode e;
            if (!Value(e, depth)) return false;
            node.elements.push_back(std::move(e));
            if (!Peek(',')) break;
            ++pos_;
        }
        if (!Expect(']')) return false;
        // The elements found are kept whatever "$rlength" says; a missing or different length is
        // only logged.
        if (!expected) Log::Error("snapshot text: a list without \"$rlength\" before its elements");
        else if (static_cast<std::uint64_t>(*expected) != node.elements.size())
            Log::Error("snapshot text: a list of {} elements says \"$rlength\": {}", node.elements.size(), *expected);
        return true;
    }

    bool Composite(SnapshotNode& node, int depth) {
        if (depth > limits_.maxDepth) return Failed("nesting too deep");
        ++pos_;  // "{"
        // Provisional: the real kind depends on the entries found and is settled after the closing
        // brace.
        node.kind = SnapshotNode::Kind::Struct;
        std::optional<std::int64_t> length;
        bool list = false;
        while (!Peek('}')) {
            SkipBlanks();
            if (pos_ >= s_.size()) return Failed("unexpected end");
            if (s_[pos_] == '"') {
                std::string name;
                if (!String(name)) return false;
                // A string here may be a name or an unnamed value, and only a colon after it tells
                // which.
                if (Peek(':')) {
                    ++pos_;
                    if (!NamedEntry(node, name, depth, length, list)) return false;
                } else {
                    node.elements.push_back(SnapshotNode::String(std::move(name)));
                }
            } else {
                SnapshotNode e;
                if (!Value(e, depth)) return false;
                node.elements.push_back(std::move(e));
            }
            if (!Peek(',')) break;
            ++pos_;
        }
        if (!Expect('}')) return false;
        // "$rcontent" makes a list; otherwise an "$id" or at least one named member makes an
        // object. What stays a struct has neither, such as one with a type and bare numbers.
        if (list) node.kind = SnapshotNode::Kind::List;
        else if (node.id || !node.members.empty()) node.kind = SnapshotNode::Kind::Object;
        return true;
    }

    // `length` and `list` belong to the Composite call in progress, so what one entry sets is
    // there for the later entries of the same node.
    bool NamedEntry(SnapshotNode& node, const std::string& name, int depth, std::optional<std::int64_t>& length,
                    bool& list) {
        if (name == "$type") return TypeEntry(node, depth);
        if (name == "$rcontent") {
            list = true;
            return Elements(node, depth + 1, length);
        }
        SnapshotNode v;
        if (!Value(v, depth)) return false;
        if (name == "$id" || name == "$rlength") {
            std::int64_t n = -1;
            // The whole literal must be used up, so 1.5 is refused because parsing stops at the
            // point. A number too big for 64 bits leaves n at -1, which the range check refuses.
            const bool integer =
                v.kind == SnapshotNode::Kind::Number &&
                std::from_chars(v.text.data(), v.text.data() + v.text.size(), n).ptr == v.text.data() + v.text.size();
            if (!integer || n < 0 || n > INT32_MAX) return Failed("a bad \"" + name + "\"");
            (name == "$id" ? node.id : length) = n;
            return true;
        }
        // A repeated name is kept as a further member; Member finds the first one.
        node.members.push_back({name, std::move(v)});
        return true;
    }

    std::string_view s_;
    // Held by reference, so the limits must outlive the reader.
    const SnapshotReadLimits& limits_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    // Shared by all nodes of the text, since a type introduced in one is used by number in later
    // ones. Introducing a number again replaces its token.
    std::map<std::int64_t, std::string> types_;
};

}  // namespace

std::string FormatSnapshotFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Shortest round-trip digits, then laid out in the general form ourselves.
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same float, far
    // fewer than the buffer holds.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const std::size_t ePos = sci.find('e');
    std::string_view mantissa = sci.substr(0, ePos);
    // The exponent comes with a sign and at least two digits, as in "+06", which stoi accepts.
    const int exponent = std::stoi(std::string(sci.substr(ePos + 1)));
    std::string out;
    if (!mantissa.empty() && mantissa[0] == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    const int d = static_cast<int>(digits.size());
    // Plain layout for exponents from -4 up to 6, or further while the digits themselves reach
    // that far. So 0.0001 and 16777216 are written out, while 0.00001 becomes 1E-05 and 10000000
    // becomes 1E+07.
    if (exponent > -5 && exponent < std::max(d, 7)) {
        if (exponent >= 0) {
            // All digits lie before the point, so zeros fill the rest: 1500 has digits 15 and
            // exponent 3, and gets two zeros.
            if (d <= exponent + 1) {
                out += digits;
                out.append(static_cast<std::size_t>(exponent + 1 - d), '0');
            } else {
                // The point falls inside the digits: 12.5 has digits 125 and exponent 1, so two
                // digits come before it.
                out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
                out += '.';
                out += digits.substr(static_cast<std::size_t>(exponent + 1));
            }
        } else {
            out += "0.";
            // 0.05 has the digit 5 and exponent -2, so one zero goes between the point and the
            // digit.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (d > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    // Pads the exponent to two digits, so 7 is written as 07.
    if (e.size() < 2) out += '0';
    out += e;
    return out;
}

std::string WriteSnapshotText(const SnapshotNode& root) {
    Writer writer;
    writer.Value(root, 0);
    return writer.Take();
}

std::optional<SnapshotNode> ReadSnapshotText(std::string_view text, const SnapshotReadLimits& limits) {
    // A text of exactly maxBytes still passes. The test runs before parsing starts, so an
    // oversized text costs no parsing work.
    if (text.size() > limits.maxBytes) {
        Log::Warning("snapshot text rejected: {} bytes, more than {}", text.size(), limits.maxBytes);
        return std::nullopt;
    }
    return Reader(text, limits).Root();
}

// Gives a value only for whole numbers in range. The literals 5.0 and 1e3 are refused because
// parsing stops before their end, 2147483648 because it does not fit, and a Float node whatever
// its value.
std::optional<std::int32_t> ToInt32(const SnapshotNode& node) {
    if (node.kind == SnapshotNode::Kind::Integer) {
        if (node.integer < INT32_MIN || node.integer > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(node.integer);
    }
    if (node.kind != SnapshotNode::Kind::Number) return std::nullopt;
    std::int32_t v = 0;
    const char* first = node.text.data();
    const char* last = first + node.text.size();
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    return v;
}

// Integers are accepted too, but beyond 2^24 they may be rounded: 16777217 becomes 16777216.
std::optional<float> ToFloat(const SnapshotNode& node) {
    using Kind = SnapshotNode::Kind;
    float v = 0;
    if (node.kind == Kind::Float) v = node.real;
    else if (node.kind == Kind::Integer) v = static_cast<float>(node.integer);
    else if (node.kind == Kind::Number) {
        const char* first = node.text.data();
        const char* last = first + node.text.size();
        auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
        // A literal out of a float's range, such as 1e50, ends here through ec.
        if (ec != std::errc() || end != last) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Catches NaN and infinity held by a Float node, so a caller gets a finite number or nothing.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace Platform::Serial
