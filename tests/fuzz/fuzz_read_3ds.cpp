// Fuzzing harness of the 3DS reader: fed directly, and again kept and read through the kind
// test like a loaded file.
#include "fuzz_harness.h"
#include "model/model_file.h"
#include "model/read_3ds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SceneStore& store = fuzz_store();
    const ExactCopy input({data, size});
    read_3ds(input.span(), store);
    check_mesh(store);

    // A vector made from a range holds exactly its bytes, so a read past them is caught.
    keep_model_file(store, std::vector<std::uint8_t>(data, data + size));
    read_model_file(store);
    check_mesh(store);
    return 0;
}
