// The SSE2 intrinsics every SIMD loop is written in. On x86 they are the processor's own; on
// other processors (ARM, WebAssembly) SIMDe implements each under the same name, on the
// processor's vector unit where it has one (NEON) and in plain C otherwise, with the integer
// and IEEE semantics of the x86 instructions.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#else
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/sse2.h>

#include <cmath>
#include <cstdint>

// SIMDe 0.7.4 rounds the halves of _mm_cvtsd_si32 away from zero and turns 2^31 - 1 into -2^31;
// the instruction rounds them to even, in the current rounding mode, and gives -2^31 only for
// NaN and values outside the 32-bit range.
#undef _mm_cvtsd_si32
inline std::int32_t exact_cvtsd_si32(simde__m128d a) {
    const double rounded = std::nearbyint(simde_mm_cvtsd_f64(a));
    return rounded >= -2147483648.0 && rounded <= 2147483647.0 ? static_cast<std::int32_t>(rounded)
                                                                 : INT32_MIN;
}
#define _mm_cvtsd_si32(a) exact_cvtsd_si32(a)
#endif
