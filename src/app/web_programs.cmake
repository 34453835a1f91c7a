# The WebAssembly programs: quoravel.js with quoravel.wasm, the program of the page (index.html),
# with the sample model built in; and quoravel-node.js, the same program for Node.js in one file,
# which reads and writes the machine's own files, for headless runs.
set(web_common_link_options -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456)

target_link_options(quoravel PRIVATE ${web_common_link_options} -sENVIRONMENT=web
  "--embed-file=${CMAKE_SOURCE_DIR}/samples/torus_knot.3ds@/sample/torus_knot.3ds"
  -sEXPORTED_FUNCTIONS=_main,_web_open_model,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=FS,ccall -sFORCE_FILESYSTEM=1)
configure_file(${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${CMAKE_CURRENT_BINARY_DIR}/index.html COPYONLY)

add_executable(quoravel-node main.cpp)
target_link_libraries(quoravel-node PRIVATE quoravel_app quoravel_bench_command)
target_link_options(quoravel-node PRIVATE ${web_common_link_options} -sENVIRONMENT=node -sNODERAWFS=1
  -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
