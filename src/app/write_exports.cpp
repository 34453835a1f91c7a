// F8's pair of files, written as one set so that the text and the chunk file always hold the
// same mesh.
#include "app/write_exports.h"

#include <filesystem>
#include <iostream>

#include "model/model_writers.h"
#include "platform/files/export_file.h"

void write_exports(const SceneStore& store) {
    const std::string text = build_asc_text(store);
    const std::vector<std::uint8_t> chunks = build_3ds_file(store);
    const ExportedFile files[] = {
        {"object.asc", {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}},
        {"object.3ds", chunks},
    };
    // The dialog may have moved the current folder to the model's, so the user is told where.
    if (export_files(files)) {
        std::cout << "quoravel: wrote " << std::filesystem::absolute("object.asc").string() << " and "
                  << std::filesystem::absolute("object.3ds").string() << std::endl;
    }
}
