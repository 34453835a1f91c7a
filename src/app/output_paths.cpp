/*
 * Looks for the first obstacle to a run's outputs and returns it as message text, or no value when
 * there is none. Outputs are taken in order, each tested for an empty path, against the inputs,
 * against the earlier outputs and last for its folder. A folder that may still be missing is
 * judged by its nearest existing ancestor.
 */
#include "app/output_paths.h"

#include <system_error>

#include "platform/files/folder_access.h"

namespace {

std::string named(const NamedPath& named_path) { return named_path.role + " " + named_path.path.string(); }

// One file however it is named: the same device and inode where both exist, else the same
// path once "." and ".." and symbolic links are resolved.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // This succeeds only for files that exist. Names of an output still to be made are compared
    // below, where "./a.png" and "a.png" resolve to one absolute path.
    if (std::filesystem::equivalent(a, b, error) && !error) return true;
    const auto resolved_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    if (error) return false;
    const auto resolved_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    return !error && resolved_a == resolved_b;
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    // A bare name such as "a.png" has an empty parent and lies in the current folder.
    return folder.empty() ? "." : folder;
}

}  // namespace

std::optional<std::string> output_path_problem(std::span<const NamedPath> inputs, std::span<const NamedPath> outputs) {
    for (std::size_t o = 0; o < outputs.size(); ++o) {
        const NamedPath& output = outputs[o];
        if (output.path.empty()) return output.role + ": the path is empty";
        for (const NamedPath& input : inputs) {
            if (same_file(output.path, input.path)) {
                return named(output) + " is " + named(input) + ": an output never replaces what the run reads";
            }
        }
        // Looking only at earlier outputs compares each pair once and never an output with itself.
        for (std::size_t earlier = 0; earlier < o; ++earlier) {
            if (same_file(output.path, outputs[earlier].path)) {
                return named(output) + " and " + named(outputs[earlier]) + " are the same file";
            }
        }
        const std::filesystem::path folder = folder_of(output.path);
        if (const std::string problem = folder_write_problem(folder); !problem.empty()) {
            return named(output) + ": cannot write into the folder " + folder.string() + ": " + problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> output_folder_problem(const NamedPath& folder) {
    if (folder.path.empty()) return folder.role + ": the path is empty";
    std::filesystem::path existing = folder.path;
    std::error_code error;
    // Climbs from "a/b/c" to "a/b" to "a" until one exists. The second test ends the climb at "/"
    // or ".", which folder_of maps to themselves.
    while (!std::filesystem::exists(existing, error) && existing != folder_of(existing)) {
        existing = folder_of(existing);
    }
    if (const std::string problem = folder_write_problem(existing); !problem.empty()) {
        return named(folder) + ": cannot write into the folder " + existing.string() + ": " + problem;
    }
    return std::nullopt;
}
