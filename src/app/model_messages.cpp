/*
 * Words a reader's report for standard error. A refusal outranks the vertex count; without one, a
 * single vertex is enough to make the model usable.
 */
#include "app/model_messages.h"

#include "scene/scene_store.h"

std::optional<std::string> unusable_model(const std::string& path, const ReadReport& report, const SceneStore& store) {
    if (!report.refusal.empty()) return "cannot read " + path + ": " + report.reader + ": " + report.refusal;
    // Cuts do not count here: a mesh read in part passes, and print_cuts tells what was lost.
    if (store.vertex_count > 0) return std::nullopt;
    if (report.reader == "ASC") {
        return path + " holds no mesh: neither a 3D Studio file (it does not start with 4D 4D) nor an ASCII export "
                      "with a vertex";
    }
    if (report.reader == "3DS") return path + " holds no mesh: the 3D Studio file has no object with a vertex";
    return path + " holds no mesh: " + report.reader + " finds no triangle in it";
}

void print_cuts(std::ostream& out, const std::string& path, const ReadReport& report) {
    for (const std::string& cut : report.cuts) out << "quoravel: " << path << ": " << cut << "\n";
}
