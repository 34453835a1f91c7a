/*
 * Reads each model into one shared store and condenses the result at once into a JSON object.
 * Printing starts only after the last model is read, either as one array or as text that
 * print_text takes from the same objects, so both forms show the same values. Each object must be
 * built before the next read, which uses the same store again.
 */
#include "app/model_info.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

#include "app/command_model.h"
#include "scene/scene_store.h"

namespace {

struct Bounds {
    Vector3 min;
    Vector3 max;
};

// Needs at least one vertex, which file_json checks: both corners start as vertex 0 and the others
// widen them. Vertices (1, 5, 0) and (3, 2, 0) give min (1, 2, 0) and max (3, 5, 0).
Bounds bounds_of(const SceneStore& store) {
    Bounds b{store.model_vertices[0], store.model_vertices[0]};
    for (std::uint32_t i = 1; i < store.vertex_count; ++i) {
        const Vector3& v = store.model_vertices[i];
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
    }
    return b;
}

nlohmann::json file_json(const std::string& path, const CommandModel& model, const SceneStore& store) {
    nlohmann::json file = {{"file", path}, {"readable", !model.failure}};
    if (model.failure) file["error"] = *model.failure;
    // With no reader named, the store's counts are left out rather than reported for this path;
    // print_text takes the absent "reader" key as its sign to stop.
    if (model.report.reader.empty()) return file;
    file["reader"] = model.report.reader;
    file["objects_read"] = model.report.objects_read;
    file["objects_skipped"] = model.report.objects_skipped;
    file["vertices"] = store.vertex_count;
    file["faces"] = store.face_count;
    if (store.vertex_count > 0) {
        const Bounds b = bounds_of(store);
        file["bounding_box"] = {{"min", {b.min.x, b.min.y, b.min.z}}, {"max", {b.max.x, b.max.y, b.max.z}}};
    }
    file["passed_over"] = model.report.passed_over;
    file["cuts"] = model.report.cuts;
    return file;
}

void print_text(const nlohmann::json& file) {
    // Streaming a JSON string directly would print its quotes, hence the get; numbers can be
    // streamed as they are.
    std::cout << file["file"].get<std::string>() << "\n";
    if (file.contains("error")) std::cout << "  cannot be used: " << file["error"].get<std::string>() << "\n";
    if (!file.contains("reader")) return;
    std::cout << "  reader: " << file["reader"].get<std::string>() << "\n"
              << "  objects: " << file["objects_read"] << " read, " << file["objects_skipped"] << " skipped\n"
              << "  vertices: " << file["vertices"] << "\n"
              << "  faces: " << file["faces"] << "\n";
    if (file.contains("bounding_box")) {
        const auto& box = file["bounding_box"];
        std::cout << "  bounding box: " << box["min"][0] << " " << box["min"][1] << " " << box["min"][2] << " to "
                  << box["max"][0] << " " << box["max"][1] << " " << box["max"][2] << "\n";
    }
    for (const auto& note : file["passed_over"]) std::cout << "  passed over: " << note.get<std::string>() << "\n";
    for (const auto& note : file["cuts"]) std::cout << "  cut: " << note.get<std::string>() << "\n";
}

}  // namespace

int run_info(const std::vector<std::string>& models, bool json) {
    auto store = make_scene_store();
    nlohmann::json files = nlohmann::json::array();
    bool all_read = true;
    for (const std::string& path : models) {
        const CommandModel model = read_command_model(*store, path);
        // A failure changes only the exit code; the remaining models are still read and listed.
        all_read = all_read && !model.failure;
        files.push_back(file_json(path, model, *store));
    }
    if (json) {
        std::cout << files.dump(2) << "\n";
    } else {
        for (const auto& file : files) print_text(file);
    }
    return all_read ? 0 : 1;
}
