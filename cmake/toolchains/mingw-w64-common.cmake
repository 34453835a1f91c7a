# What both Windows targets share: the compilers, the target's own root for libraries, a static
# run-time so that the .exe starts without any DLL beside it, and Wine to run what is built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${QUORAVEL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORAVEL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORAVEL_MINGW_TRIPLET}-windres)
set(CMAKE_C_FLAGS_INIT "${QUORAVEL_MINGW_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${QUORAVEL_MINGW_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_FIND_ROOT_PATH /usr/${QUORAVEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QUORAVEL_WINE wine)
if(QUORAVEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUORAVEL_WINE})
endif()

# Headers-only libraries of the host that the Windows build uses as they are; pkg-config sees
# only the target's own libraries (none), never the host's.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/host-headers)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/host-headers)
set(ENV{PKG_CONFIG_LIBDIR} /usr/${QUORAVEL_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
