# Debian's header-only packages for the WebAssembly build, each header folder linked into a
# folder of its own: the packages' own configurations add the system's include folder, whose
# C headers are not Emscripten's. staged_headers(TARGET FOLDER) makes the interface target.
function(staged_headers target folder)
  if(TARGET ${target})
    return()
  endif()
  set(staged ${CMAKE_BINARY_DIR}/system-headers)
  file(MAKE_DIRECTORY ${staged})
  if(NOT EXISTS ${staged}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${staged}/${folder} SYMBOLIC)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${staged})
endfunction()
