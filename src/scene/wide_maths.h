// The wider arithmetic of the frame rotation and the editor's solids, and the C library's
// functions the program's frames depend on.
//
// By default the wider format is long double, the x87 unit's extended precision on x86, and
// the functions are the C library's. The build with exact arithmetic
// (QUORAVEL_EXACT_RECIPROCAL), the one whose frames every processor can share bit for bit,
// takes the x87 format in software and cos, sin and atan2 of the program's own.
#pragma once

#if QUORAVEL_EXACT_RECIPROCAL
#include "scene/soft_extended.h"
using WideFloat = SoftExtended;
#else
using WideFloat = long double;
#endif

WideFloat wide_sqrt(WideFloat value);
// Of an angle that is a double (every angle the program turns by is one, exactly).
WideFloat wide_cos(double angle);
WideFloat wide_sin(double angle);

double arc_tangent(double y, double x);  // atan2
