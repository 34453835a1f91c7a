# 32-bit Windows on an SSE2 processor, through Debian's mingw-w64 cross compiler (posix threads).
# Float arithmetic goes through SSE2 rather than the x87 stack, as on x86-64, so that every
# single-precision product is rounded where the source says and frames match the 64-bit builds.
set(QUORAVEL_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUORAVEL_MINGW_FLAGS "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
