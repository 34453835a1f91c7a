// Double-double arithmetic: a value as the unevaluated sum hi + lo of two doubles, |lo| at
// most half an ulp of hi, about 106 bits. Every step is a plain IEEE double operation, so the
// results are the same on every processor that rounds each operation once (no contraction
// into fused multiply-adds, which the splitting below must not see).
#pragma once

#include <cmath>

struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;
};

// a + b exactly, where |a| >= |b| or a is zero.
inline DoubleDouble quick_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    return {s, (a - (s - b_part)) + (b - b_part)};
}

// a x b exactly, by splitting each factor into two halves of 26 bits (|a|, |b| below 2^995).
inline DoubleDouble two_product(double a, double b) {
    const auto split = [](double v) {
        const double c = 134217729.0 * v;  // 2^27 + 1
        const double high = c - (c - v);
        return DoubleDouble{high, v - high};
    };
    const double p = a * b;
    const DoubleDouble as = split(a);
    const DoubleDouble bs = split(b);
    return {p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo};
}

inline DoubleDouble operator+(DoubleDouble a, DoubleDouble b) {
    DoubleDouble s = two_sum(a.hi, b.hi);
    const DoubleDouble t = two_sum(a.lo, b.lo);
    s.lo += t.hi;
    s = quick_two_sum(s.hi, s.lo);
    s.lo += t.lo;
    return quick_two_sum(s.hi, s.lo);
}

inline DoubleDouble operator-(DoubleDouble a) { return {-a.hi, -a.lo}; }
inline DoubleDouble operator-(DoubleDouble a, DoubleDouble b) { return a + (-b); }

inline DoubleDouble operator*(DoubleDouble a, DoubleDouble b) {
    DoubleDouble p = two_product(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quick_two_sum(p.hi, p.lo);
}

inline DoubleDouble operator/(DoubleDouble a, DoubleDouble b) {
    const double q1 = a.hi / b.hi;
    const DoubleDouble r = a - DoubleDouble{q1, 0.0} * b;
    const double q2 = r.hi / b.hi;
    const DoubleDouble s = r - DoubleDouble{q2, 0.0} * b;
    const double q3 = s.hi / b.hi;
    return DoubleDouble{quick_two_sum(q1, q2)} + DoubleDouble{q3, 0.0};
}

inline DoubleDouble square_root(DoubleDouble a) {
    const double s = std::sqrt(a.hi);  // correctly rounded everywhere
    if (a.hi <= 0.0) return {s, 0.0};
    const double correction = (a - two_product(s, s)).hi / (2.0 * s);
    return quick_two_sum(s, correction);
}
