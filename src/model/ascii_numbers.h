// The two number forms of ASC text: digit runs (counts, indices) and plain decimal
// coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline bool is_ascii_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// The value of the run of digits that ends at last_digit (a position inside text). Only the nine digits nearest to
// last_digit count (the powers 10^0 to 10^8 are a table of nine entries): the digits of a
// longer run before those nine are ignored, so "1234567890" gives 234,567,890.
std::uint32_t parse_ascii_uint(std::span<const std::uint8_t> text, std::size_t last_digit);

// The value of the number that starts at first: an optional "-", integer digits, then
// optionally "." and fraction digits of which only the first seven count. Anything else
// ends the number ("1.5e-3" gives 1.5). Formed in double precision; the caller rounds it
// to single precision.
double parse_ascii_float(std::span<const std::uint8_t> text, std::size_t first);
