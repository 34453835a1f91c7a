// The whole model file in memory, and the choice of its reader by the first two bytes.
#include "model/model_file.h"

#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "scene/scene_store.h"
#include "model/model_kind.h"
#include "model/read_3ds.h"
#include "model/read_asc.h"

namespace {

// Reads until the end of the file. A directory opens but fails on its first read, so it is
// refused here like a file that cannot be opened.
bool read_whole_file(std::FILE* file, std::vector<std::uint8_t>& bytes) {
    std::uint8_t block[65536];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        bytes.insert(bytes.end(), block, block + got);
        if (got < sizeof block) return !std::ferror(file);
    }
}

}  // namespace

bool load_model_file(SceneStore& store, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<std::uint8_t> bytes;
    bool complete = false;
    try {
        complete = read_whole_file(file, bytes);
    } catch (const std::bad_alloc&) {
        // A file too large for memory is a read failure, not an end of the program.
    }
    std::fclose(file);
    if (!complete) return false;
    // The block is kept exactly as large as the file, so a reader that ran past its end would
    // leave the allocation.
    bytes.shrink_to_fit();
    store.model_file_kind = model_kind(bytes);
    store.model_file_data = std::move(bytes);
    return true;
}

void read_model_file(SceneStore& store) {
    if (store.model_file_kind == ModelKind::three_ds) {
        read_3ds(store.model_file_data, store);
    } else {
        read_asc(store.model_file_data, store);
    }
}
