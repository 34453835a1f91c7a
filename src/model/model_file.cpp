// The mesh from the kept bytes of the model file, by the reader of its kind.
#include "model/model_file.h"

#include <utility>

#include "model/assimp/assimp_formats.h"
#include "model/model_kind.h"
#include "model/read_3ds.h"
#include "model/read_asc.h"
#include "scene/scene_store.h"

void keep_model_file(SceneStore& store, std::vector<std::uint8_t> bytes, std::string path) {
    // The kind must be worked out before the moves below, which give away the contents of bytes
    // and path.
    store.model_file_kind = model_kind(bytes, path);
    store.model_file_data = std::move(bytes);
    store.model_file_path = std::move(path);
}

// Relies on the kind stored by keep_model_file and does not test the bytes again, so replacing
// model_file_data alone could pick the wrong reader.
ReadReport read_model_file(SceneStore& store) {
    switch (store.model_file_kind) {
        case ModelKind::three_ds:
            return read_3ds(store.model_file_data, store);
        case ModelKind::asc:
            // Leaves the switch for the ASC return below, which also gives every path a result.
            break;
        case ModelKind::assimp:
            return read_through_assimp(store.model_file_data, store.model_file_path, store);
    }
    return read_asc(store.model_file_data, store);
}
