// The mesh from the kept bytes of the model file, by the reader of its kind.
#include "model/model_file.h"

#include <utility>

#include "model/model_kind.h"
#include "model/read_3ds.h"
#include "model/read_asc.h"
#include "scene/scene_store.h"

void keep_model_file(SceneStore& store, std::vector<std::uint8_t> bytes) {
    store.model_file_kind = model_kind(bytes);
    store.model_file_data = std::move(bytes);
}

void read_model_file(SceneStore& store) {
    if (store.model_file_kind == ModelKind::three_ds) {
        read_3ds(store.model_file_data, store);
    } else {
        read_asc(store.model_file_data, store);
    }
}
