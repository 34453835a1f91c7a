// Loading the whole model file into memory and choosing its reader.
#pragma once

#include <string>

struct SceneStore;

// Reads the whole file into model_file_data and sets model_file_kind (0 = 3DS when the first
// two bytes are "MM", else 1 = ASC). Returns false, leaving the store unchanged, when the path
// is not a regular file (a FIFO, a device, a folder), is 4 GiB or larger, or cannot be opened
// or read whole.
bool load_model_file(SceneStore& store, const std::string& path);

// Parses model_file_data with the reader of model_file_kind, replacing the mesh.
void read_model_file(SceneStore& store);
