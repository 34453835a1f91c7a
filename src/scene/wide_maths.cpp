/*
 * Compiles one of two sets of the same four functions, so callers use WideFloat without knowing
 * which arithmetic is behind it.
 */
#include "scene/wide_maths.h"

#include <cmath>

#if QUORAVEL_EXACT_RECIPROCAL

#include "scene/double_double_maths.h"

namespace {

// The double-double value rounded once to the 64-bit significand.
SoftExtended extended(DoubleDouble value) { return SoftExtended{value.hi} + SoftExtended{value.lo}; }

}  // namespace

// Unqualified, because argument-dependent lookup alone finds this friend, declared only inside
// SoftExtended.
WideFloat wide_sqrt(WideFloat value) { return sqrt(value); }
WideFloat wide_cos(double angle) { return extended(cos_sin_of(angle).cos); }
WideFloat wide_sin(double angle) { return extended(cos_sin_of(angle).sin); }
// The result is a double, so the low part is dropped.
double arc_tangent(double y, double x) { return arc_tangent_of(y, x).hi; }

#else

WideFloat wide_sqrt(WideFloat value) { return std::sqrt(value); }
// Without the cast the double overload would run, and its 53-bit result would merely be widened.
WideFloat wide_cos(double angle) { return std::cos(static_cast<long double>(angle)); }
WideFloat wide_sin(double angle) { return std::sin(static_cast<long double>(angle)); }
double arc_tangent(double y, double x) { return std::atan2(y, x); }

#endif
