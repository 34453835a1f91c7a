// The four-lane single-precision operations the curve sampler and the point transform are
// written in, one lane per parameter value or per coordinate. Each operation rounds to
// single precision on its own, so the order written in the callers is the order done.
#pragma once

#include "scene/sse2.h"

struct Lanes {
    __m128 v;
};

inline Lanes lanes_of(float value) { return {_mm_set1_ps(value)}; }
inline Lanes lanes_of(float l0, float l1, float l2, float l3) { return {_mm_setr_ps(l0, l1, l2, l3)}; }
inline Lanes operator+(Lanes a, Lanes b) { return {_mm_add_ps(a.v, b.v)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_ps(a.v, b.v)}; }
inline Lanes operator*(Lanes a, Lanes b) { return {_mm_mul_ps(a.v, b.v)}; }

struct LaneValues {
    alignas(16) float value[4];
};

inline LaneValues values_of(Lanes lanes) {
    LaneValues out;
    _mm_store_ps(out.value, lanes.v);
    return out;
}
