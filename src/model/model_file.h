// The model file's bytes kept in the store, and the reader their first two bytes choose.
#pragma once

#include <cstdint>
#include <vector>

struct SceneStore;

// Keeps the bytes in model_file_data and sets model_file_kind (0 = 3DS when the first two bytes
// are "MM", else 1 = ASC).
void keep_model_file(SceneStore& store, std::vector<std::uint8_t> bytes);

// Parses model_file_data with the reader of model_file_kind, replacing the mesh.
void read_model_file(SceneStore& store);
