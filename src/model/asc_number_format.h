// The number texts of the ASC export: unsigned counts and indices, and coordinates cut (not
// rounded) after at most six fraction digits.
#pragma once

#include <cstdint>
#include <string>

// Appends the decimal digits of n: no leading zeros ("0" for zero), no sign, no terminator.
void format_uint(std::uint32_t n, std::string& out);

// Appends the integer part of |v|, ".", and one to six fraction digits of its exact decimal
// expansion, cut after the sixth. A negative v (sign bit set, so -0.0 too) puts its "-" in
// place of the last character already in out: the template always ends the text before a
// coordinate with a space, so "X:  0.5" and "X: -0.5" have the same width.
void format_float(float v, std::string& out);
