#pragma once

// Number texts of the platform layer: format masks for screens and the printer, and
// the free-format number of the parameter file with its reader. Pure functions over
// byte strings: masks may carry code-page-866 literal text, which is copied byte for
// byte; the field itself is ASCII.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace edrive {

// The mask with its one field of '#' (and at most one '.') replaced by the value.
// The field starts at the first '#' (or at a '.' directly followed by '#') and is the
// run of '#', one optional '.', and the '#' after it; everything else is literal text.
// I = '#' before the point, D = '#' after it. The value is rounded to D decimals on its
// exact binary value, halves away from zero (0.125 gives 0.13; 2.675, which is held as
// 2.67499999..., gives 2.67). Integer digits are right-aligned in I positions, a minus
// sign directly in front taking one position; an integer part 0 is written as "0" only
// when a position is free for it. A value that rounds to zero is written without sign.
// Too wide: '%' and the whole number with D decimals, no zero before the point when
// the integer part is 0 ("%-.50" for -0.5 through ".##"). NaN and infinities give
// "%nan", "%inf", "%-inf" in place of the field. A mask without '#' is returned as is.
std::string formatNumber(std::string_view mask, double value);

// The longest text formatNumber gives for a mask of this length: the field grows
// at most by '%', the sign and a double's 309 integer digits.
constexpr std::size_t formattedNumberCapacity(std::size_t maskLength) { return maskLength + 320; }

// The same text into `out`, which holds formattedNumberCapacity(mask.size()) bytes,
// without allocating; returns its length. The screens write their live numbers so.
std::size_t formatNumberTo(char* out, std::string_view mask, double value);

// A bound under which every finite value's formatNumber text is exactly as long as
// the mask (a value well inside the field); 0 for a mask without such a bound.
double fittingMagnitude(std::string_view mask);

// One number as a parameter-file line holds it, without the line end: ' ' or '-', the
// shortest digits that read back to the same double, then one ' '. No zero before the
// point below 1 (".002"), no point for a whole number. Fixed notation is used while it
// takes at most 16 digits (or as many as the value's significant digits); beyond that
// the double-precision exponent form: one digit, the other digits after a point, 'D',
// the exponent's sign and at least two digits ("1D+20", "1.5D-20", "5D-324").
// Negative zero is written as 0; NaN and infinities as " nan ", " inf ", "-inf ".
std::string freeFormatNumber(double value);

// One decimal number text: optional blanks, optional sign, digits with an optional
// point (at least one digit), optional exponent letter E or D in either case with an
// optional sign and at least one digit, optional blanks. Anything else, and a number
// too large for a double, gives nullopt; a number too small for a double gives zero.
// Correctly rounded, independent of the locale.
std::optional<double> parseNumber(std::string_view text);

}  // namespace edrive
