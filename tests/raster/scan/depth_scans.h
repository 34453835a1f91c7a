// A fast span loop with each depth scan it may run with: the one the program chooses, the
// SSE2 scan, and the AVX2 scan where the build and the processor have it (the test is marked
// skipped, after the other two, where the processor has not).
#pragma once

#include <gtest/gtest.h>

#include "raster/scan/depth_scan.h"

template <template <class> class Loop, class Body>
void for_each_depth_scan(Body body) {
    {
        SCOPED_TRACE("the loop the program uses");
        body(Loop<ChosenDepthScan>{});
    }
    {
        SCOPED_TRACE("the SSE2 depth scan");
        body(Loop<Sse2DepthScan>{});
    }
#if QUORAVEL_AVX2_SCAN
    if (!processor_has_avx2) GTEST_SKIP() << "this processor has no AVX2; its depth scan is never chosen here";
    SCOPED_TRACE("the AVX2 depth scan");
    body(Loop<Avx2DepthScan>{});
#endif
}
