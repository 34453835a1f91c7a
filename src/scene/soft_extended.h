// The x87 unit's extended format, a 64-bit significand, in software: sums, differences,
// products, quotients and square roots each rounded once to 64 bits, to nearest with ties to
// even, as the x87 unit rounds them. Built from integer operations alone, it gives the same
// bits on every processor, where long double is the x87 format on x86 only (binary128 on
// 64-bit ARM, double elsewhere).
//
// The exponent is not bounded: the values formed here, from singles and doubles, stay far
// inside the x87 range, where it neither overflows nor becomes subnormal. Infinities and NaNs
// are kept as doubles and combined as doubles.
#pragma once

#include <cstdint>

class SoftExtended {
public:
    SoftExtended() = default;  // +0
    SoftExtended(double value);  // exact; implicit, as a double converts to long double

    explicit operator float() const;   // rounded once, to nearest with ties to even
    explicit operator double() const;  // likewise

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended sqrt(SoftExtended a);
    friend SoftExtended operator-(SoftExtended a);

private:
    static SoftExtended special(double value);
    bool is_zero() const { return finite_ && significand_ == 0; }

    // A finite value is (-1)^negative_ x significand_ x 2^(exponent_ - 63), the top bit of
    // significand_ set, or zero with its sign.
    bool negative_ = false;
    bool finite_ = true;
    std::int32_t exponent_ = 0;
    std::uint64_t significand_ = 0;
    double non_finite_ = 0.0;  // an infinity or NaN where finite_ is false

    friend SoftExtended rounded(bool negative, std::uint64_t high, std::uint64_t low,
                                std::int32_t exponent);
};
