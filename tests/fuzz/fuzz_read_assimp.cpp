// Fuzzing harness of the way through assimp: the first byte picks the format the rest is read
// as, and the merged mesh must name only vertices it holds.
#include <string>

#include "fuzz_harness.h"
#include "model/assimp/assimp_formats.h"

// assimp's own importers leak on some broken files; this harness is after crashes, reads out of
// bounds and faces naming missing vertices, so LeakSanitizer is off in it: neither after an
// input nor when the process ends does it report.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"fuzz.obj", "fuzz.ply", "fuzz.stl", "fuzz.off", "fuzz.gltf", "fuzz.glb", "fuzz.dae"};
    const std::string name = names[data[0] % (sizeof names / sizeof names[0])];
    SceneStore& store = fuzz_store();
    const ExactCopy input({data + 1, size - 1});
    read_through_assimp(input.span(), name, store);
    check_mesh(store);
    return 0;
}
