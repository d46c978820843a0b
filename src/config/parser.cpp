#include "config/parser.hpp"

#include "config/number_text.hpp"
#include "config/utf.hpp"
#include "platform/core/utf16.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace Cfg::H {
namespace {

// Thrown past every level when the nesting is too deep; Parse turns it into null.
struct TooDeep {};

// One level of nesting for as long as a list or map is being read.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        // Level 256 still passes and level 257 throws. A throwing constructor skips the
        // destructor, so depth_ keeps the extra step; Parse gives up the whole parser then.
        if (++depth_ > Parser::MAX_DEPTH) throw TooDeep{};
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

bool IsBreak(char16_t c) { return Parser::WORD_BREAK.find(c) != std::u16string_view::npos; }

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Number words are ASCII when they read at all.
std::string Narrow(std::u16string_view word) {
    std::string out;
    out.reserve(word.size());
    // A unit beyond ASCII becomes 0x7F, which no number reader accepts. Plain narrowing could turn
    // it into a digit.
    for (char16_t c : word) out += c < 0x80 ? static_cast<char>(c) : '\x7F';
    return out;
}

}  // namespace

JsonValue Parser::Parse(std::string_view json) {
    if (json.empty()) return {};
    std::u16string text = Platform::Text::ToUtf16(json);
    if (text.size() > static_cast<std::size_t>(MAX_JSON_LENGTH)) {
        throw std::overflow_error(fmt::format("Input Json is too long. Json:{0} Length:{1}", json, text.size()));
    }
    Parser parser(std::move(text));
    try {
        // Only TooDeep is caught here. What follows the first value in the text is not looked at.
        return parser.ParseValue();
    } catch (const TooDeep&) {
        return {};
    }
}

void Parser::EatWhitespace() {
    while (!AtEnd() && Utf::IsWhiteSpace(Peek())) ++pos_;
}

std::u16string_view Parser::NextWord() {
    std::size_t start = pos_;
    while (!AtEnd() && !Utf::IsWhiteSpace(Peek()) && !IsBreak(Peek())) ++pos_;
    // The view points into json_, which does not change during a parse. It is empty when pos_
    // already stands on a break character.
    return std::u16string_view(json_).substr(start, pos_ - start);
}

// Closing brackets, commas and words are consumed here; opening brackets, quotes, colons and
// numbers stay at pos_ for their reader. Calling this twice for one token can therefore lose it.
Parser::TOKEN Parser::NextToken() {
    EatWhitespace();
    if (AtEnd()) return TOKEN::NONE;
    switch (Peek()) {
        case u'{':
            return TOKEN::CURLY_OPEN;
        case u'[':
            return TOKEN::SQUARED_OPEN;
        case u'"':
            return TOKEN::STRING;
        case u':':
            return TOKEN::COLON;
        case u'}':
            ++pos_;
            return TOKEN::CURLY_CLOSE;
        case u']':
            ++pos_;
            return TOKEN::SQUARED_CLOSE;
        case u',':
            ++pos_;
            return TOKEN::COMMA;
        case u'-':
        case u'0':
        case u'1':
        case u'2':
        case u'3':
        case u'4':
        case u'5':
        case u'6':
        case u'7':
        case u'8':
        case u'9':
            return TOKEN::NUMBER;
        default:
            break;
    }
    // An unknown word is consumed and gives NONE, just as the end of the text does, so the list or
    // map around it becomes null. In [[1, abc], 2] the inner list turns null, its bracket then
    // closes the outer one, and the result is [null].
    std::u16string_view word = NextWord();
    if (word == u"true") return TOKEN::TRUE;
    if (word == u"false") return TOKEN::FALSE;
    if (word == u"null") return TOKEN::NULL_;
    return TOKEN::NONE;
}

void Parser::CountValue() {
    // One count serves the whole text, across all levels; value 100001 throws.
    if (++valueCount > MAX_PARSED_VALUE_COUNT) {
        throw std::overflow_error("Internal Parser Error: Too many parsed values.");
    }
}

JsonValue Parser::ParseValue() { return ParseByToken(NextToken()); }

// Needs pos_ exactly where NextToken left it for this token.
JsonValue Parser::ParseByToken(TOKEN token) {
    CountValue();
    switch (token) {
        case TOKEN::STRING:
            return ParseString();
        case TOKEN::NUMBER:
            return ParseNumber();
        case TOKEN::CURLY_OPEN:
            return ParseObject();
        case TOKEN::SQUARED_OPEN:
            return ParseArray();
        case TOKEN::TRUE:
            return true;
        case TOKEN::FALSE:
            return false;
        default:
            return {};  // NULL_ reads null; every other token reads nothing
    }
}

JsonValue Parser::ParseObject() {
    DepthGuard guard(depth_);
    ++pos_;  // {
    JsonMap map;
    while (true) {
        TOKEN token = NextToken();
        if (token == TOKEN::NONE) return {};
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::CURLY_CLOSE) break;
        // Whatever the token was, its current character is taken as the key's opening quote.
        // A key is no value: it does not count toward valueCount.
        std::string key = ParseString();
        if (NextToken() != TOKEN::COLON) return {};
        ++pos_;  // :
        // A missing value reads as null but uses up the token found: in {"a":} that is the closing
        // brace, so the loop then meets the end of the text and the whole object becomes null.
        JsonValue value = ParseValue();
        map.Set(std::move(key), std::move(value));
    }
    return map;
}

JsonValue Parser::ParseArray() {
    DepthGuard guard(depth_);
    ++pos_;  // [
    JsonList list;
    while (true) {
        TOKEN token = NextToken();
        if (token == TOKEN::NONE) return {};
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::SQUARED_CLOSE) break;
        if (token == TOKEN::COLON || token == TOKEN::CURLY_CLOSE) {
            // A read that gives no value; skipping one character keeps the loop moving.
            CountValue();
            Skip();
            continue;
        }
        // Hands over the token already fetched, since ParseValue would fetch another and miss a
        // consumed true, false or null.
        list.push_back(ParseByToken(token));
    }
    return list;
}

// Text that ends before the closing quote gives what was read so far. Strings do not nest, so one
// shared buffer is enough.
std::string Parser::ParseString() {
    Skip();  // the opening quote, or whatever stands in its place
    buffer_.clear();
    while (!AtEnd()) {
        char16_t c = json_[pos_++];
        if (c == u'"') break;
        if (c != u'\\') {
            buffer_ += c;
            continue;
        }
        if (AtEnd()) break;
        c = json_[pos_++];
        switch (c) {
            case u'"':
            case u'\\':
            case u'/':
                buffer_ += c;
                break;
            case u'b':
                buffer_ += u'\b';
                break;
            case u'f':
                buffer_ += u'\f';
                break;
            case u'n':
                buffer_ += u'\n';
                break;
            case u'r':
                buffer_ += u'\r';
                break;
            case u't':
                buffer_ += u'\t';
                break;
            case u'u': {
                unsigned unit = 0;
                for (int i = 0; i < 4; ++i) {
                    int digit = AtEnd() ? -1 : HexDigit(json_[pos_]);
                    if (digit < 0) throw std::invalid_argument("Json string has \\u without four hexadecimal digits.");
                    unit = unit * 16 + static_cast<unsigned>(digit);
                    ++pos_;
                }
                // A surrogate pair arrives as two escapes, each adding its half; conversion waits
                // for the whole string so that the halves stand together.
                buffer_ += static_cast<char16_t>(unit);
                break;
            }
            default:
                break;  // an unknown escape drops both characters
        }
    }
    return Platform::Text::ToUtf8(buffer_);
}

JsonValue Parser::ParseNumber() {
    std::string word = Narrow(NextWord());
    // The point alone decides the type: 1.5 gives a double, while 1e5 goes to the integer reader,
    // which refuses the e, and so gives 0. An integer beyond 64 bits gives 0 too.
    if (word.find('.') != std::string::npos) return NumberText::ParseDouble(word).value_or(0.0);
    return NumberText::ParseInt64(word).value_or(std::int64_t{0});
}

}  // namespace Cfg::H
