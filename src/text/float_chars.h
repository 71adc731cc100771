#pragma once

// Exact texts of doubles and correctly rounded reading, the same on every target
// ({fmt} and fast_float, where the standard library of a target lacks the
// floating-point to_chars and from_chars). The results and errors are those of
// std::to_chars and std::from_chars with the same arguments.

#include <charconv>
#include <string>

namespace edrive {

// std::to_chars(first, last, v, std::chars_format::fixed, precision).
std::to_chars_result toCharsFixed(char* first, char* last, double v, int precision);
// std::to_chars(first, last, v, std::chars_format::scientific): the shortest digits
// that read back exactly.
std::to_chars_result toCharsScientific(char* first, char* last, double v);
// std::to_chars(first, last, v): the shortest digits that read back exactly, in
// fixed or scientific notation, whichever is shorter (fixed on a tie).
std::to_chars_result toCharsShortest(char* first, char* last, double v);
// std::to_chars(first, last, v, std::chars_format::general): the shortest digits,
// placed as printf's %g places six.
std::to_chars_result toCharsShortestGeneral(char* first, char* last, double v);
// The same as a string, for messages ("?" where it cannot be written).
std::string shortestGeneralText(double v);
// std::to_chars(first, last, v, std::chars_format::general, precision).
std::to_chars_result toCharsGeneral(char* first, char* last, double v, int precision);
// std::from_chars(first, last, v): result_out_of_range (v unchanged) where the
// text's value lies beyond the doubles either way.
std::from_chars_result fromChars(const char* first, const char* last, double& v);

}  // namespace edrive
