// The reciprocal of the mesh normalisation and of the slopes of bump and double texture
// mapping.
#pragma once

#include "scene/sse2.h"

// By default the processor's fast estimate of 1 / value (rcpss), relative error at most
// 1.5 x 2^-12. Its low bits differ between processor makers, and other processors have no
// such instruction; the build with exact arithmetic (QUORAVEL_EXACT_RECIPROCAL) takes the
// correctly rounded quotient instead, the same on every processor.
inline float reciprocal_estimate(float value) {
#if QUORAVEL_EXACT_RECIPROCAL
    return 1.0f / value;
#else
    return _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(value)));
#endif
}
