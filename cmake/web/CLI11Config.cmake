# CLI11 for the WebAssembly build (staged_headers.cmake says why).
include(${CMAKE_CURRENT_LIST_DIR}/staged_headers.cmake)
staged_headers(CLI11::CLI11 CLI)
