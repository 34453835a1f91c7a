// Fuzzing harness of the ASC reader.
#include "fuzz_harness.h"
#include "model/read_asc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SceneStore& store = fuzz_store();
    const ExactCopy input({data, size});
    read_asc(input.span(), store);
    check_mesh(store);
    return 0;
}
