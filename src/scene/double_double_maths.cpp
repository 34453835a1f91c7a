#include "scene/double_double_maths.h"

#include <cmath>

namespace {

// pi / 2 in three parts, about 160 bits.
constexpr double half_pi_1 = 1.5707963267948966;
constexpr double half_pi_2 = 6.123233995736766e-17;
constexpr double half_pi_3 = -1.4973849048591698e-33;
constexpr DoubleDouble half_pi{half_pi_1, half_pi_2};
constexpr DoubleDouble pi{3.141592653589793, 1.2246467991473532e-16};

// The Taylor series of sin (first 1) or cos (first 0) from the term `first` up, for
// |r| <= pi / 4 + a little: the terms fall below 2^-110 by the 30th power.
DoubleDouble taylor(DoubleDouble r, int first) {
    const DoubleDouble r2 = r * r;
    DoubleDouble term = first == 1 ? r : DoubleDouble{1.0, 0.0};
    DoubleDouble sum = term;
    for (int n = first + 2; n <= 30 + first; n += 2) {
        term = -(term * r2) / DoubleDouble{static_cast<double>((n - 1) * n), 0.0};
        sum = sum + term;
    }
    return sum;
}

// atan(t) for 0 <= t <= 1: three halvings of the angle, atan t = 2 atan(t / (1 + sqrt(1 + t^2))),
// bring t below tan(pi / 32) < 0.1, where the series t - t^3 / 3 + ... ends below 2^-110 by
// the 37th power.
DoubleDouble arc_tangent_to_one(DoubleDouble t) {
    const DoubleDouble one{1.0, 0.0};
    for (int halving = 0; halving < 3; ++halving) {
        t = t / (one + square_root(one + t * t));
    }
    const DoubleDouble t2 = t * t;
    DoubleDouble power = t;
    DoubleDouble sum = t;
    for (int n = 3; n <= 37; n += 2) {
        power = -(power * t2);
        sum = sum + power / DoubleDouble{static_cast<double>(n), 0.0};
    }
    return DoubleDouble{8.0 * sum.hi, 8.0 * sum.lo};
}

}  // namespace

CosSin cos_sin_of(double angle) {
    // angle = quarter x pi / 2 + r, |r| <= pi / 4 (a little more where the rounding of
    // angle x 2 / pi picks the farther quarter); each part's product is exact.
    if (!std::isfinite(angle)) return {{angle - angle, 0.0}, {angle - angle, 0.0}};
    const double quarter = std::nearbyint(angle / half_pi_1);
    const DoubleDouble r = DoubleDouble{angle, 0.0} - two_product(quarter, half_pi_1) -
                           two_product(quarter, half_pi_2) -
                           DoubleDouble{quarter * half_pi_3, 0.0};
    const DoubleDouble c = taylor(r, 0);
    const DoubleDouble s = taylor(r, 1);
    switch (static_cast<long long>(quarter) & 3) {
        case 0:
            return {c, s};
        case 1:
            return {-s, c};
        case 2:
            return {-c, -s};
        default:
            return {s, -c};
    }
}

DoubleDouble arc_tangent_of(double y, double x) {
    if (std::isnan(y) || std::isnan(x)) return {y + x, 0.0};
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    DoubleDouble angle;  // in the first quadrant, from the x axis
    if (ay == 0.0) {
        angle = {};
    } else if (ax == 0.0) {
        angle = half_pi;
    } else if (std::isinf(ay) || std::isinf(ax)) {
        // The ratio of two infinities is taken as 1, of an infinity and a finite value as 0 or
        // infinite.
        const DoubleDouble ratio{std::isinf(ay) && std::isinf(ax) ? 1.0 : 0.0, 0.0};
        angle = std::isinf(ax) ? arc_tangent_to_one(ratio) : half_pi - arc_tangent_to_one(ratio);
    } else if (ay <= ax) {
        angle = arc_tangent_to_one(DoubleDouble{ay, 0.0} / DoubleDouble{ax, 0.0});
    } else {
        angle = half_pi - arc_tangent_to_one(DoubleDouble{ax, 0.0} / DoubleDouble{ay, 0.0});
    }
    // The -x side, -0 among it, mirrors the angle; the sign of y, -0 among it, is its sign.
    if (std::signbit(x)) angle = pi - angle;
    return std::signbit(y) ? -angle : angle;
}
