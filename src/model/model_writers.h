// The two exports of the current mesh: "object.asc" and "object.3ds".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SceneStore;

// The bytes of each file, built from the mesh of the store.
std::string build_asc_text(const SceneStore& store);
std::vector<std::uint8_t> build_3ds_file(const SceneStore& store);

// Write "object.asc" and "object.3ds" into the current folder. A failed write leaves any
// previous file of that name in place and reports one line on standard error.
void write_asc(const SceneStore& store);
void write_3ds(const SceneStore& store);
