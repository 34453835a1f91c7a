// Number texts of the ASC export.
#include "model/asc_number_format.h"

#include <cmath>

void format_uint(std::uint32_t n, std::string& out) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) out.push_back(digits[--count]);
}

namespace {

__extension__ typedef unsigned __int128 Uint128;

// The integer part of a, which is a whole number or has one cut off toward zero.
void append_integer_part(double a, std::string& out) {
    if (a < 4294967296.0) {
        format_uint(static_cast<std::uint32_t>(a), out);
        return;
    }
    // Beyond 32 bits a float is a whole number; its exact digits still belong in the text
    // rather than a wrapped or undefined 32-bit conversion. Every finite float is below 2^128,
    // so 128 bits hold it exactly (and every C++ library can print them, which is not so for
    // a double's fixed digits).
    auto n = static_cast<Uint128>(a);
    char digits[40];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    while (count > 0) out.push_back(digits[--count]);
}

}  // namespace

void format_float(float v, std::string& out) {
    if (std::signbit(v)) {
        if (out.empty()) {
            out.push_back('-');
        } else {
            out.back() = '-';
        }
    }
    // Infinities and NaNs have no decimal expansion; they are written as zero so that the
    // text stays readable as numbers.
    const double a = std::isfinite(v) ? std::fabs(static_cast<double>(v)) : 0.0;
    // A single-precision value and every step below are exact in double precision, so the
    // digits are those of the value's exact decimal expansion.
    const double whole = std::trunc(a);
    append_integer_part(whole, out);
    out.push_back('.');
    double fraction = a - whole;
    for (int i = 0; i < 6; ++i) {
        fraction *= 10.0;
        const int digit = static_cast<int>(fraction);
        fraction -= digit;
        out.push_back(static_cast<char>('0' + digit));
        if (fraction == 0.0) break;
    }
}
