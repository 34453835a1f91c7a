// What a headless run says about a model it cannot use, or uses in part: the file, the reason,
// once each; the program's own box text stays as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path pillars =
    std::filesystem::path(QUORAVEL_TEST_DATA_DIR) / "models/ogre-lib3ds/media/3ds/amphimath_pillars.3DS";

struct MessageCase {
    const char* what;
    const char* file;      // made in the run's folder, named on the command line
    const char* contents;  // nullptr: no file; "FOLDER": a folder; "CUT": the pillars cut to 6,000 bytes
    int exit_code;
    std::string line;      // the whole line standard error must hold once
};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

void make(const std::filesystem::path& path, const char* contents) {
    if (!contents) return;
    if (std::string(contents) == "FOLDER") {
        std::filesystem::create_directory(path);
        return;
    }
    if (std::string(contents) == "CUT") {
        std::ifstream in(pillars, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(path, std::ios::binary) << bytes.substr(0, 6000);
        return;
    }
    std::ofstream(path, std::ios::binary) << contents;
}

const MessageCase message_cases[] = {
    {"missing", "x.3ds", nullptr, 1, "quoravel: cannot read x.3ds: No such file or directory\n"},
    {"folder", "models", "FOLDER", 1, "quoravel: cannot read models: is a folder\n"},
    {"no vertex", "empty.asc", "Tri-mesh, Vertices: 0 Faces: 0\n", 1,
     "quoravel: empty.asc holds no mesh: neither a 3D Studio file (it does not start with 4D 4D) nor an ASCII "
     "export with a vertex\n"},
    {"garbage", "bad.3ds", "garbage\n", 1,
     "quoravel: bad.3ds holds no mesh: neither a 3D Studio file (it does not start with 4D 4D) nor an ASCII "
     "export with a vertex\n"},
    {"truncated", "cut.3ds", "CUT", 0,
     "quoravel: cut.3ds: read 108 vertices and 108 faces, then stopped: the chunk 4110 at byte 5803 claims 1160 "
     "bytes, past the end of the file at byte 6000\n"},
};

class ReadFailureMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ReadFailureMessage, NamesTheFileAndTheReasonOnce) {
    const MessageCase& c = GetParam();
    ScratchFolder folder;
    make(folder.path() / c.file, c.contents);
    const ChildProgramRun run = run_child_program(program, {"--headless", c.file}, folder.path());
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(occurrences(run.err, c.line), 1u) << run.err;
    // The box, and so the headless message, keeps the program's own text; a run that goes on
    // shows none.
    EXPECT_EQ(occurrences(run.err, "Not an 3d object file or read error."), c.exit_code == 0 ? 0u : 1u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFailureMessage, testing::ValuesIn(message_cases), CaseNameFromWhat{});

}  // namespace
