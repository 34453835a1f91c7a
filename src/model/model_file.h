// The model file's bytes kept in the store, and the reader their first two bytes choose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/read_report.h"

struct SceneStore;

// Keeps the bytes in model_file_data and the path in model_file_path, and sets model_file_kind
// (model_kind of the bytes and the path).
void keep_model_file(SceneStore& store, std::vector<std::uint8_t> bytes, std::string path = {});

// Parses model_file_data with the reader of model_file_kind, replacing the mesh.
ReadReport read_model_file(SceneStore& store);
