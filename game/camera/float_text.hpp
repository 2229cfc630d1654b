#pragma once

#include <string>

// The default text of a float: the shortest digits that read back to the same value, in fixed
// notation for decimal exponents from -5 to 6 and as "1.5E+07" outside them, with a point as
// the decimal separator.
std::string FloatText(float value);
