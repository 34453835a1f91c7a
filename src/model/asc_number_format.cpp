// Number texts of the ASC export.
#include "model/asc_number_format.h"

#include <array>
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

// The integer part of a, which is a whole number or has one cut off toward zero.
void append_integer_part(double a, std::string& out) {
    if (a < 4294967296.0) {
        format_uint(static_cast<std::uint32_t>(a), out);
        return;
    }
    // Beyond 32 bits a float is a whole number; its exact digits still belong in the text
    // rather than a wrapped or undefined 32-bit conversion. They are worked out here, the same
    // with every C++ library (not all print a double's fixed digits) and on every processor
    // (not all have 128-bit integers): the significand doubled exponent times, in limbs of nine
    // decimal digits, lowest first. Every float is below 2^128, which has 39 digits.
    constexpr std::uint32_t limb_base = 1'000'000'000;
    int exponent = 0;
    const double fraction = std::frexp(a, &exponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent < 0) {
        significand >>= -exponent;  // exact: a is whole
        exponent = 0;
    }
    std::array<std::uint32_t, 5> limbs{};
    std::size_t count = 0;
    for (; significand != 0; significand /= limb_base) limbs[count++] = static_cast<std::uint32_t>(significand % limb_base);
    for (; exponent > 0; --exponent) {
        std::uint32_t carry = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t doubled = limbs[i] * 2 + carry;
            carry = doubled >= limb_base ? 1 : 0;
            limbs[i] = doubled - carry * limb_base;
        }
        if (carry != 0) limbs[count++] = carry;
    }
    format_uint(limbs[count - 1], out);
    for (std::size_t i = count - 1; i-- > 0;) {
        char digits[9];
        std::uint32_t limb = limbs[i];
        for (int k = 8; k >= 0; --k, limb /= 10) digits[k] = static_cast<char>('0' + limb % 10);
        out.append(digits, sizeof digits);
    }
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
