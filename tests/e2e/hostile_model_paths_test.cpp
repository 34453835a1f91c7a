// Model paths that name no ordinary file: the program refuses each at once, with the read-failure
// message, instead of waiting on it or reading it without end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;

// Long enough for any refusal; only a run that hangs or reads without end gets near it.
constexpr int hang_seconds = 60;

// Makes the path in the folder, or names one outside it.
using MakePath = std::string (*)(const std::filesystem::path& folder);

struct HostilePath {
    const char* what;
    MakePath make;
    int exit_code;
    const char* message;
};

std::string fifo(const std::filesystem::path& folder) {
    const auto path = folder / "model.3ds";
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
}

std::string zero_device(const std::filesystem::path&) { return "/dev/zero"; }

std::string random_device(const std::filesystem::path&) { return "/dev/urandom"; }

std::string folder_itself(const std::filesystem::path& folder) { return folder / "models"; }

// Sparse, so it takes no room on the disk.
std::string four_gibibytes(const std::filesystem::path& folder) {
    const auto path = folder / "huge.3ds";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, std::int64_t{1} << 32), 0);
    ::close(fd);
    return path;
}

constexpr const char* read_error = "Not an 3d object file or read error.";

const HostilePath hostile_paths[] = {
    {"fifo without a writer", fifo, 1, read_error},
    {"dev zero", zero_device, 1, read_error},
    {"dev urandom", random_device, 1, read_error},
    {"folder", folder_itself, 1, read_error},
    {"sparse file of 4 GiB", four_gibibytes, 1, read_error},
};

class HostileModelPath : public testing::TestWithParam<HostilePath> {};

TEST_P(HostileModelPath, IsRefusedWithTheReadFailureMessage) {
    const HostilePath& c = GetParam();
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "models");
    const std::string path = c.make(folder.path());
    const ChildProgramRun run = finish_child_program(
        start_child_program(program, {"--headless", path}, folder.path()), hang_seconds);
    ASSERT_NE(run.exit_code, -1) << "still running after " << hang_seconds << " s";
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Paths, HostileModelPath, testing::ValuesIn(hostile_paths),
                         CaseNameFromWhat{});

}  // namespace
