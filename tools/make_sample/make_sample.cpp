// Writes the project's sample model, the trefoil knot, to samples/torus_knot.3ds.
#include <cstdio>

#include "scene/scene_store.h"
#include "model/export_sample.h"
#include "model/model_writers.h"
#include "platform/files/export_file.h"

int main() {
    auto store = make_scene_store();
    // The knot is built first because both the file contents and the printed counts are taken from
    // the store. A failed export returns 1 and skips the printed line.
    build_sample_torus_knot(*store);
    const char* const path = QUORAVEL_SOURCE_DIR "/samples/torus_knot.3ds";
    if (!export_file(path, build_3ds_file(*store))) return 1;
    std::printf("%s: %u vertices, %u faces\n", path, unsigned{store->vertex_count},
                unsigned{store->face_count});
    return 0;
}
