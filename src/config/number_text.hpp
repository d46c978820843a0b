#pragma once
// The number texts every reader accepts. Grammar-checked by hand and converted with
// std::from_chars, so no locale can change what a table means.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Cfg::H::NumberText {

/// Optional sign and decimal digits, ASCII white space around; nothing when it does not fit.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

/// Optional sign, digits with an optional point and fraction (digits on at least one side),
/// optional exponent, ASCII white space around; commas among the digits before the point are
/// ignored. No inf or nan words. A magnitude beyond the type's range reads as infinity, one
/// below its smallest step as zero, as IEEE rounding gives.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// General decimal form with at most 15 significant digits: "2", "1.5", "1E+16", "1E-05".
std::string FormatDouble(double value);

}  // namespace Cfg::H::NumberText
