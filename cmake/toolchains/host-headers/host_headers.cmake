# Headers-only libraries of the host serve the cross builds as they are. Each is seen through a
# folder of its own, because the host's /usr/include as a whole would shadow the target's C
# headers.
function(quoravel_host_headers target)
  if(TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER ${target} name)
  set(folder ${CMAKE_BINARY_DIR}/host-headers/${name})
  file(MAKE_DIRECTORY ${folder})
  foreach(entry ${ARGN})
    file(CREATE_LINK /usr/include/${entry} ${folder}/${entry} SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${folder})
endfunction()
