# 64-bit Windows through Debian's mingw-w64 cross compiler (posix threads); SSE2 is the baseline.
set(QUORAVEL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUORAVEL_MINGW_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
