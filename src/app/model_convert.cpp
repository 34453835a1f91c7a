/*
 * Converts one model in a line of steps that share a single scene store: the input is read into
 * it, its vertices are normalised on request, and the bytes of the output are built from it in
 * memory. Exporting comes last and gets all files in one call, so an unusable input or an
 * unsupported format ends the run with 1 before any output is touched.
 */
#include "app/model_convert.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "app/command_model.h"
#include "app/model_messages.h"
#include "model/assimp/assimp_formats.h"
#include "model/file_extension.h"
#include "model/model_writers.h"
#include "platform/files/export_file.h"
#include "scene/scene_store.h"
#include "shading/normals.h"

namespace {

constexpr int failed = 1;

bool same_file(const std::string& a, const std::string& b) {
    // The files themselves are compared, so a link to IN counts as IN. An OUT that does not exist
    // yet gives false or an error, and both mean a different file.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The files of OUT, or none after a message.
std::optional<std::vector<WrittenFile>> files_of(const SceneStore& store, const std::string& out) {
    const std::string extension = lower_case_extension(out);
    if (extension == "3ds") return std::vector<WrittenFile>{{out, build_3ds_file(store)}};
    if (extension == "asc") {
        const std::string text = build_asc_text(store);
        return std::vector<WrittenFile>{{out, std::vector<std::uint8_t>(text.begin(), text.end())}};
    }
    // Asked only after .3ds and .asc, so those two go through the program's own writers whatever
    // assimp offers.
    if (!assimp_writes_extension(extension)) {
        std::cerr << "quoravel: convert: cannot write " << out << ": the formats written are .3ds and .asc"
                  << (assimp_writes_extension("obj") ? ", .obj, .ply, .stl, .gltf and .glb" : "") << "\n";
        return std::nullopt;
    }
    AssimpExport written = write_through_assimp(store, out);
    if (written.files.empty()) {
        std::cerr << "quoravel: convert: cannot write " << out << ": assimp: " << written.error << "\n";
        return std::nullopt;
    }
    // The list is a member of a local, so without the move the return would copy every byte
    // buffer.
    return std::move(written.files);
}

}  // namespace

int run_convert(const std::string& in, const std::string& out, bool normalised) {
    if (same_file(in, out)) {
        std::cerr << "quoravel: convert: " << out << " is " << in << " itself; nothing written\n";
        return failed;
    }
    auto store = make_scene_store();
    const CommandModel model = read_command_model(*store, in);
    if (model.failure) {
        std::cerr << "quoravel: " << *model.failure << "\n";
        return failed;
    }
    print_cuts(std::cerr, in, model.report);
    if (normalised) normalise_mesh(store->model_vertices, store->vertex_count);

    const auto files = files_of(*store, out);
    if (!files) return failed;
    std::vector<ExportedFile> exported;
    for (const WrittenFile& file : *files) exported.push_back({file.path, file.bytes});
    if (!export_files(exported)) return failed;
    std::cout << "quoravel: wrote " << out << " (" << store->vertex_count << " vertices, " << store->face_count
              << " faces)\n";
    return 0;
}
