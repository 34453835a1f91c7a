// F8's pair of files, written as one set so that the text and the chunk file always hold the
// same mesh.
#include "model/model_writers.h"

#include "model/export_file.h"

void write_exports(const SceneStore& store) {
    const std::string text = build_asc_text(store);
    const std::vector<std::uint8_t> chunks = build_3ds_file(store);
    const ExportedFile files[] = {
        {"object.asc", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}},
        {"object.3ds", chunks},
    };
    export_files(files);
}
