// Files built by build_3ds_file read back by lib3ds and by the assimp command-line tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "model/builtin_objects.h"
#include "model/export_sample.h"
#include "model/model_writers.h"
#include "platform/files/export_file.h"
#include "scene/scene_store.h"
#include "support/case_names.h"
#include "support/scratch_folder.h"

// POSIX leaves this variable for the program to declare; posix_spawn gets it below, so that the
// tool runs with the test's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Fills the store with 5,000 points and 9,000 faces, both within the 16-bit counts. The engine's
// seed is a constant, so a mismatch at some index comes back on the next run.
void make_random_mesh(SceneStore& store) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    store.vertex_count = 5000;
    store.face_count = 9000;
    for (int i = 0; i < 5000; ++i) {
        store.model_vertices[i] = {coordinate(random), coordinate(random), coordinate(random)};
    }
    // Distinct corners, so that no reader drops a face as degenerate.
    for (int f = 0; f < 9000; ++f) {
        // The offsets from a are 1 or 2 for b and 2,500 for c, so the corners differ even after
        // wrapping. Face 4,999 is (4999, 0, 2499); face 7,000 is (2000, 2002, 4500), which shares
        // a and c with face 2,000 but not b.
        const int a = f % 5000;
        store.faces[f] = {static_cast<std::uint16_t>(a),
                          static_cast<std::uint16_t>((a + 1 + f / 5000) % 5000),
                          static_cast<std::uint16_t>((a + 2500) % 5000)};
    }
}

struct MeshCase {
    const char* what;
    void (*make)(SceneStore&);
};

// GoogleTest finds this by argument-dependent lookup and prints the mesh's name in failures;
// without it the parameter would appear as raw bytes.
void PrintTo(const MeshCase& mesh, std::ostream* out) { *out << mesh.what; }

class ReadByOthers : public testing::TestWithParam<MeshCase> {
protected:
    // Each case builds its own store and exports it before the test body. A fatal failure here
    // keeps the body from running, so neither reader is handed a file that was not written.
    void SetUp() override {
        store_ = make_scene_store();
        GetParam().make(*store_);
        ASSERT_TRUE(export_file(file().string(), build_3ds_file(*store_)));
    }
    fs::path file() const { return folder_.path() / "object.3ds"; }

    ScratchFolder folder_;
    std::unique_ptr<SceneStore> store_;
};

// Coordinates are compared exactly, not nearly: 3DS stores them as 32-bit floats, so nothing may
// be rounded on the way. The counts are asserted first because the loops index the store's arrays
// by the loaded mesh's counts.
TEST_P(ReadByOthers, Lib3dsFindsTheSameVerticesAndFaces) {
    Lib3dsFile* loaded = lib3ds_file_load(file().c_str());
    ASSERT_NE(loaded, nullptr);
    const Lib3dsMesh* mesh = loaded->meshes;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->next, nullptr);
    ASSERT_EQ(mesh->points, store_->vertex_count);
    ASSERT_EQ(mesh->faces, store_->face_count);
    for (std::uint32_t i = 0; i < mesh->points; ++i) {
        const Vector3& v = store_->model_vertices[i];
        ASSERT_EQ(mesh->pointL[i].pos[0], v.x) << "vertex " << i;
        ASSERT_EQ(mesh->pointL[i].pos[1], v.y) << "vertex " << i;
        ASSERT_EQ(mesh->pointL[i].pos[2], v.z) << "vertex " << i;
    }
    for (std::uint32_t f = 0; f < mesh->faces; ++f) {
        const Face& face = store_->faces[f];
        ASSERT_EQ(mesh->faceL[f].points[0], face.a) << "face " << f;
        ASSERT_EQ(mesh->faceL[f].points[1], face.b) << "face " << f;
        ASSERT_EQ(mesh->faceL[f].points[2], face.c) << "face " << f;
    }
    lib3ds_file_free(loaded);
}

// Runs the tool without a shell and returns what it printed on standard output.
std::string run_assimp_info(const fs::path& file, int& exit_status) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order added, so standard output must take over
    // the pipe before both original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The arguments need named strings because argv takes pointers to writable characters.
    // posix_spawn does not search PATH, so ASSIMP_COMMAND has to work as a path.
    std::string command = ASSIMP_COMMAND, verb = "info", path = file.string(), raw = "--raw";
    char* argv[] = {command.data(), verb.data(), path.data(), raw.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    std::string output;
    char buffer[4096];
    // The read ends only when no write end is open, hence the parent closes its own first.
    // Draining the pipe before waitpid keeps a report larger than the pipe's buffer from blocking
    // the child for good.
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    ::close(pipe_ends[0]);
    // This value remains if the tool was not started or could not be waited for; on Linux
    // WIFEXITED is false for it, so the caller's assertion fails.
    exit_status = -1;
    if (spawned == 0 && ::waitpid(child, &exit_status, 0) != child) exit_status = -1;
    return output;
}

// The number after a "Name:" line of the report.
long report_value(const std::string& report, const std::string& name) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // The name must open the line, and the first such line wins. strtol skips the padding
        // after the colon and stops at the first character that is no digit.
        if (line.starts_with(name + ":"))
            return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
    }
    // No count is negative, so a missing line fails the comparison instead of passing as zero.
    return -1;
}

// The tetrahedron, with 4 faces, must be reported with 12 vertices although its file holds 4. The
// whole report is attached to each check, to show what the tool printed.
TEST_P(ReadByOthers, AssimpCountsTheSameFaces) {
    int status = 0;
    const std::string report = run_assimp_info(file(), status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    EXPECT_EQ(report_value(report, "Meshes"), 1) << report;
    EXPECT_EQ(report_value(report, "Faces"), store_->face_count) << report;
    // Without joining, the tool gives every face its own three corners.
    EXPECT_EQ(report_value(report, "Vertices"), 3 * store_->face_count) << report;
}

INSTANTIATE_TEST_SUITE_P(Meshes, ReadByOthers,
                         testing::Values(MeshCase{"tetrahedron", load_tetrahedron_object},
                                         MeshCase{"torus knot", build_sample_torus_knot},
                                         MeshCase{"random mesh", make_random_mesh}),
                         CaseNameFromWhat());

}  // namespace
