# nlohmann/json for the WebAssembly build (staged_headers.cmake says why).
include(${CMAKE_CURRENT_LIST_DIR}/staged_headers.cmake)
staged_headers(nlohmann_json::nlohmann_json nlohmann)
