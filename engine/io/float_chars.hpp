#pragma once

#include <charconv>

namespace engine {

// Float text with the fewest digits that read back as the very same value, as std::to_chars
// writes it: FloatToChars picks fixed or scientific, whichever is shorter (fixed on a tie), and
// FloatToCharsScientific always writes "d[.ddd]e±XX". FloatFromChars reads what std::from_chars
// reads. A standard library without floating-point charconv (the browser build's) gets the same
// results from the printf-based forms below.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToCharsScientific(char* first, char* last, float value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

namespace float_chars_detail {

// The forms built on printf and strtof, in every build so tests can hold them to the standard
// library's.
std::to_chars_result PrintfToChars(char* first, char* last, float value);
std::to_chars_result PrintfToCharsScientific(char* first, char* last, float value);
std::from_chars_result StrtofFromChars(const char* first, const char* last, float& value);

}  // namespace float_chars_detail

}  // namespace engine
