# 64-bit ARM Linux through Debian's cross compiler, with the target's libraries from Debian's
# arm64 architecture (/usr/lib/aarch64-linux-gnu) and its programs run under qemu. SSE2 comes
# from SIMDe on NEON, and the arithmetic is the exact, portable kind (no other exists there).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The host's programs, the target's libraries; headers are shared (/usr/include serves both).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

find_program(QUORAVEL_QEMU qemu-aarch64)
if(QUORAVEL_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORAVEL_QEMU})
endif()

# pkg-config sees the target's libraries only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
