// Fuzzing harness of the 3DS reader: fed directly, and again through the kind test and
// read_model_file like a loaded file.
#include "fuzz_harness.h"
#include "model/model_file.h"
#include "model/model_kind.h"
#include "model/read_3ds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SceneStore& store = fuzz_store();
    const ExactCopy input({data, size});
    read_3ds(input.span(), store);
    check_mesh(store);

    store.model_file_data.assign(data, data + size);
    store.model_file_data.shrink_to_fit();
    store.model_file_kind = model_kind(store.model_file_data);
    read_model_file(store);
    check_mesh(store);
    return 0;
}
