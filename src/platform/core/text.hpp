#pragma once
// Text helpers shared by the layers.
#include <string>

namespace Platform::Text {

/// A number in the general decimal form with at most `significantDigits` digits, as the game's
/// texts show numbers: "2", "1.5", "0.3333333", "1E+07", "1E-05"; "NaN", "Infinity", "-Infinity";
/// negative zero reads "0". Independent of the locale.
std::string FormatGeneral(double value, int significantDigits = 7);

}  // namespace Platform::Text
