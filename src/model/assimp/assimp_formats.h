// The formats read and written through assimp, where the build has it (not the Windows build:
// there the model files are the program's own .3ds and .asc).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/read_report.h"

struct SceneStore;

// Whether assimp reads files of this extension (lower case, without its dot). False for "3ds":
// 3D Studio files are the program's own reader's, and so is every file assimp does not read.
bool assimp_reads_extension(std::string_view extension);

// Every triangle mesh instance of the file's node tree, in node order, with the node transforms
// applied, merged into the mesh of the store; points and lines are left out. The meshes that
// fit the store's 65,535 vertices and faces are kept up to the first that does not. data is
// the file at path: the file itself is read from data, while the files it names (a glTF
// buffer, an OBJ material library) are read by assimp from beside it.
ReadReport read_through_assimp(std::span<const std::uint8_t> data, const std::string& path, SceneStore& store);

// The files assimp writes the mesh of the store as, named as they are to be written: OUT and
// any file it refers to (a glTF's buffer).
struct WrittenFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};
struct AssimpExport {
    std::vector<WrittenFile> files;
    std::string error;  // when files is empty
};

// Whether OUT's extension (lower case, without its dot) is one of the formats written through
// assimp: obj, ply, stl, gltf, glb.
bool assimp_writes_extension(std::string_view extension);
AssimpExport write_through_assimp(const SceneStore& store, const std::string& out_path);
