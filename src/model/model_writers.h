// The two exports of the current mesh: "object.asc" and "object.3ds".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SceneStore;

// The bytes of each file, built from the mesh of the store.
std::string build_asc_text(const SceneStore& store);
std::vector<std::uint8_t> build_3ds_file(const SceneStore& store);
