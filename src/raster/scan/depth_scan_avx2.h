// The eight-lane AVX2 form of the run-of-failing-groups scan of 24.8 depths (depth_scan.h),
// built where the build targets x86 with GCC and chosen at run time where the processor has
// AVX2. Its file is the only one built for AVX2, and it includes no other header of the
// program, so no inline function of theirs is ever compiled with AVX2 instructions.
#pragma once

#include <emmintrin.h>

#include <cstdint>

// How many groups of four candidates from cells, at most groups, fail every depth test, the
// first group's depth lanes in depth and the growth per group in stride; depth is left at the
// lanes of the first group not counted. The same count and lanes as failing_groups_sse2.
std::int32_t failing_groups_avx2(__m128i& depth, __m128i stride, const std::int32_t* cells,
                                 std::int32_t groups);

// Whether the processor this runs on has AVX2, asked once at start.
extern const bool processor_has_avx2;
