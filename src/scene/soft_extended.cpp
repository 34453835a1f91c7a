#include "scene/soft_extended.h"

#include <bit>
#include <cmath>
#include <utility>

#include "scene/bit_cast.h"

namespace {

// An unsigned 128-bit integer, as two halves: a 64-bit target need not have one of its own.
struct Wide128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

bool operator<(Wide128 a, Wide128 b) { return a.high != b.high ? a.high < b.high : a.low < b.low; }
bool is_zero(Wide128 a) { return (a.high | a.low) == 0; }

Wide128 operator+(Wide128 a, Wide128 b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

Wide128 operator-(Wide128 a, Wide128 b) {
    return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

Wide128 shifted_left(Wide128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return {a.low << (n - 64), 0};
    return {(a.high << n) | (a.low >> (64 - n)), a.low << n};
}

// Shifted right by n; the bits shifted out leave a 1 in the lowest bit (the sticky bit), so
// that rounding still sees that the value lies above the bits kept.
Wide128 shifted_right_sticky(Wide128 a, int n) {
    if (n == 0) return a;
    if (n >= 128) return {0, is_zero(a) ? 0u : 1u};
    Wide128 kept;
    std::uint64_t lost = 0;
    if (n >= 64) {
        kept = {0, n == 64 ? a.high : a.high >> (n - 64)};
        lost = a.low | (n == 64 ? 0 : a.high << (128 - n));
    } else {
        kept = {a.high >> n, (a.low >> n) | (a.high << (64 - n))};
        lost = a.low << (64 - n);
    }
    kept.low |= lost != 0 ? 1u : 0u;
    return kept;
}

// Shifted right by n from 1 to 63, the bits shifted out dropped.
Wide128 shifted_right(Wide128 a, int n) { return {a.high >> n, (a.low >> n) | (a.high << (64 - n))}; }

Wide128 product(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFF'FFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFF'FFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFF'FFFFu) + (p10 & 0xFFFF'FFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFF'FFFFu)};
}

// value / 2^drop rounded to nearest, ties to even; drop from 0 to 64 (at 64 only the rounding
// of the whole value remains).
std::uint64_t rounded_shift(std::uint64_t value, int drop) {
    if (drop == 0) return value;
    const std::uint64_t kept = drop == 64 ? 0 : value >> drop;
    const std::uint64_t rest = drop == 64 ? value : value & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

}  // namespace

// (-1)^negative x (high, low) x 2^exponent, rounded to a 64-bit significand.
SoftExtended rounded(bool negative, std::uint64_t high, std::uint64_t low, std::int32_t exponent) {
    SoftExtended r;
    r.negative_ = negative;
    Wide128 m{high, low};
    if (is_zero(m)) return r;
    const int leading = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(low);
    m = shifted_left(m, leading);
    std::uint64_t significand = m.high;
    std::int32_t top = exponent - leading + 127;
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    if (m.low > half || (m.low == half && (significand & 1) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = half;
            ++top;
        }
    }
    r.significand_ = significand;
    r.exponent_ = top;
    return r;
}

SoftExtended SoftExtended::special(double value) {
    SoftExtended r;
    r.finite_ = false;
    r.non_finite_ = value;
    return r;
}

SoftExtended::SoftExtended(double value) {
    const auto bits = bits_as<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        finite_ = false;
        non_finite_ = value;
    } else if (field == 0) {
        if (fraction != 0) {  // subnormal: fraction x 2^-1074
            const int leading = std::countl_zero(fraction);
            significand_ = fraction << leading;
            exponent_ = -1074 + 63 - leading;
        }
    } else {
        significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
        exponent_ = field - 1023;
    }
}

namespace {

// The value rounded once to `precision` bits, or fewer below the smallest normal exponent,
// where the format's subnormals keep fewer.
template <typename Narrow>
Narrow narrowed(bool negative, std::int32_t exponent, std::uint64_t significand, int precision,
                int smallest_normal) {
    if (significand == 0) return negative ? -Narrow{0} : Narrow{0};
    const int kept = exponent >= smallest_normal ? precision
                                                 : precision - (smallest_normal - exponent);
    const int drop = 64 - kept;
    const std::uint64_t q = drop > 64 ? 0 : rounded_shift(significand, drop);
    // q has at most precision + 1 bits, so the conversion and the scaling are exact (or
    // overflow to infinity, as the rounding does).
    const Narrow magnitude = std::ldexp(static_cast<Narrow>(q), exponent - 63 + (drop > 64 ? 0 : drop));
    return negative ? -magnitude : magnitude;
}

}  // namespace

SoftExtended::operator float() const {
    if (!finite_) return static_cast<float>(non_finite_);
    return narrowed<float>(negative_, exponent_, significand_, 24, -126);
}

SoftExtended::operator double() const {
    if (!finite_) return non_finite_;
    return narrowed<double>(negative_, exponent_, significand_, 53, -1022);
}

SoftExtended operator-(SoftExtended a) {
    if (!a.finite_) return SoftExtended::special(-a.non_finite_);
    a.negative_ = !a.negative_;
    return a;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    if (!a.finite_ || !b.finite_) {
        return SoftExtended::special(static_cast<double>(a) + static_cast<double>(b));
    }
    if (a.is_zero() && b.is_zero()) {
        // -0 only from two negative zeros, in rounding to nearest.
        SoftExtended z;
        z.negative_ = a.negative_ && b.negative_;
        return z;
    }
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    const bool a_larger = a.exponent_ != b.exponent_ ? a.exponent_ > b.exponent_
                                                     : a.significand_ >= b.significand_;
    if (!a_larger) std::swap(a, b);
    // Both significands one bit down from the top of 128 bits, so that a sum cannot carry out;
    // the smaller one shifted further by the difference of the exponents.
    const Wide128 larger{a.significand_ >> 1, a.significand_ << 63};
    const Wide128 smaller = shifted_right_sticky({b.significand_ >> 1, b.significand_ << 63},
                                                 a.exponent_ - b.exponent_);
    const std::int32_t exponent = a.exponent_ - 126;
    if (a.negative_ == b.negative_) {
        const Wide128 sum = larger + smaller;
        return rounded(a.negative_, sum.high, sum.low, exponent);
    }
    const Wide128 difference = larger - smaller;
    // An exact zero difference is +0.
    return rounded(is_zero(difference) ? false : a.negative_, difference.high, difference.low,
                   exponent);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + (-b); }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (!a.finite_ || !b.finite_) {
        return SoftExtended::special(static_cast<double>(a) * static_cast<double>(b));
    }
    const bool negative = a.negative_ != b.negative_;
    const Wide128 p = product(a.significand_, b.significand_);
    return rounded(negative, p.high, p.low, a.exponent_ + b.exponent_ - 126);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (!a.finite_ || !b.finite_ || b.is_zero()) {
        return SoftExtended::special(static_cast<double>(a) / static_cast<double>(b));
    }
    const bool negative = a.negative_ != b.negative_;
    if (a.is_zero()) return rounded(negative, 0, 0, 0);
    // 67 bits of the quotient by long division, the remainder kept as the sticky bit below.
    const Wide128 divisor{0, b.significand_};
    Wide128 remainder{0, a.significand_};
    Wide128 quotient;
    for (int bit = 0; bit < 67; ++bit) {
        quotient = shifted_left(quotient, 1);
        if (!(remainder < divisor)) {
            remainder = remainder - divisor;
            quotient.low |= 1;
        }
        remainder = shifted_left(remainder, 1);
    }
    quotient = shifted_left(quotient, 1);
    quotient.low |= is_zero(remainder) ? 0u : 1u;
    return rounded(negative, quotient.high, quotient.low, a.exponent_ - b.exponent_ - 67);
}

SoftExtended sqrt(SoftExtended a) {
    if (!a.finite_ || (a.negative_ && !a.is_zero())) {
        return SoftExtended::special(std::sqrt(static_cast<double>(a)));
    }
    if (a.is_zero()) return a;  // keeps the sign of -0
    // a = m x 2^(2k) with m of 127 or 128 bits; its integer square root has 64 bits.
    const bool odd = ((a.exponent_ - 127) & 1) != 0;
    const Wide128 m = shifted_left({0, a.significand_}, odd ? 63 : 64);
    const std::int32_t half_exponent = (a.exponent_ - (odd ? 126 : 127)) / 2;
    Wide128 rest = m;
    Wide128 root;
    Wide128 bit{std::uint64_t{1} << 62, 0};
    while (!is_zero(bit)) {
        const Wide128 trial = root + bit;
        if (!(rest < trial)) {
            rest = rest - trial;
            root = shifted_right(root, 1) + bit;
        } else {
            root = shifted_right(root, 1);
        }
        bit = shifted_right(bit, 2);
    }
    // The root is below 2^64: rest = m - root^2, and the exact root lies past root + 1/2 when
    // rest > root (no tie: a square root is an integer or irrational).
    std::uint64_t r = root.low;
    std::int32_t k = half_exponent;
    if (root < rest) {
        ++r;
        if (r == 0) {
            return rounded(false, 1, 0, k);
        }
    }
    return rounded(false, 0, r, k);
}
