#pragma once
// The JSON reader behind list and map cells. Forgiving by design: it reads one value from the
// start of the text and gives nothing for what it cannot read, instead of an error.
#include "config/json_value.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace Cfg::H {

class Parser {
public:
    enum class TOKEN {
        NONE = 0,
        CURLY_OPEN = 1,
        CURLY_CLOSE = 2,
        SQUARED_OPEN = 3,
        SQUARED_CLOSE = 4,
        COLON = 5,
        COMMA = 6,
        STRING = 7,
        NUMBER = 8,
        TRUE = 9,
        FALSE = 10,
        NULL_ = 11,  // NULL is a macro
    };

    /// Longest text read, in UTF-16 units.
    static constexpr int MAX_JSON_LENGTH = 100000;
    static constexpr int MAX_PARSED_VALUE_COUNT = 100000;
    /// Deeper nesting makes the whole text unreadable, so hostile text cannot exhaust the stack.
    static constexpr int MAX_DEPTH = 256;
    static constexpr std::u16string_view WORD_BREAK = u"{}[],:\"";

    /// The value the text begins with; null for an empty or unreadable text (and for "null").
    /// Throws std::overflow_error for a text over MAX_JSON_LENGTH or with more than
    /// MAX_PARSED_VALUE_COUNT values, std::invalid_argument for \u without four hex digits.
    static JsonValue Parse(std::string_view json);

private:
    explicit Parser(std::u16string json) : json_(std::move(json)) {}

    bool AtEnd() const { return pos_ >= json_.size(); }
    char16_t Peek() const { return json_[pos_]; }
    void Skip() {
        if (!AtEnd()) ++pos_;
    }
    void EatWhitespace();
    std::u16string_view NextWord();
    TOKEN NextToken();
    void CountValue();

    JsonValue ParseValue();
    JsonValue ParseByToken(TOKEN token);
    JsonValue ParseObject();
    JsonValue ParseArray();
    std::string ParseString();
    JsonValue ParseNumber();

    std::u16string json_;
    std::size_t pos_ = 0;
    std::int32_t valueCount = 0;
    int depth_ = 0;
    std::u16string buffer_;  // reused by every string of one call
};

}  // namespace Cfg::H
