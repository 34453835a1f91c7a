// A frame dump that cannot be written fails the run with the file's name and the reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model =
    std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

TEST(DumpFailure, NamesTheFileAndTheReason) {
    ScratchFolder folder;
    // A folder where the dump should go: the open is refused.
    const std::filesystem::path dump = folder.path() / "frame-0000.bgra";
    std::filesystem::create_directory(dump);
    const ChildProgramRun run =
        run_child_program(program,
                          {"--headless", "--frames", "1", "--dump", "0", "--out",
                           folder.path().string(), sample_model.string()},
                          folder.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("cannot write " + dump.string() + ": " + std::strerror(EISDIR)),
              std::string::npos)
        << run.err;
}

}  // namespace
