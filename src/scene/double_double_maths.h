// cos, sin and atan2 of the program's own, in double-double arithmetic, for the build with
// exact arithmetic: the C libraries' functions differ between libraries and processors (and
// some choose their code by the processor's features), these are the same everywhere. Their
// error, below 2^-100 relative, leaves the correctly rounded double or extended value in
// every case but those within that distance of a rounding boundary.
#pragma once

#include "scene/double_double.h"

struct CosSin {
    DoubleDouble cos;
    DoubleDouble sin;
};

// Accurate for |angle| below 2^20; the program's angles stay below 16.
CosSin cos_sin_of(double angle);

// atan2(y, x), -pi to pi, with the C library's signed zeros, infinities and NaNs.
DoubleDouble arc_tangent_of(double y, double x);
