// `quoravel info`: what each file holds, as text or JSON, and exit 1 when any cannot be read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_program.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

TEST(InfoCommand, ListsEachFileAndFailsWhenOneCannotBeRead) {
    ScratchFolder folder;
    // Text that is no model under a .3ds name: the file opens, but no mesh can be read from it.
    std::ofstream(folder.path() / "bad.3ds") << "garbage\n";
    const ChildProgramRun run =
        run_child_program(program, {"info", "--json", sample_model.string(), "bad.3ds", "missing.asc"}, folder.path());
    // One good file doesn't rescue the exit code, yet the output must still be complete JSON
    // covering all three.
    EXPECT_EQ(run.exit_code, 1) << run.err;
    const nlohmann::json files = nlohmann::json::parse(run.out);
    // Entries are looked up by position, in the order of the arguments, so the count has to be
    // right first.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0]["reader"], "3DS");
    EXPECT_EQ(files[0]["readable"], true);
    EXPECT_EQ(files[0]["vertices"], 3072);
    EXPECT_EQ(files[0]["faces"], 6144);
    EXPECT_EQ(files[0]["objects_read"], 1);
    EXPECT_EQ(files[0]["bounding_box"]["min"].size(), 3u);
    EXPECT_TRUE(files[0]["cuts"].empty());
    EXPECT_EQ(files[1]["readable"], false);
    // The ASC reader is reported despite the .3ds name, so the extension alone doesn't pick the
    // reader.
    EXPECT_EQ(files[1]["reader"], "ASC");
    EXPECT_EQ(files[1]["cuts"][0], "ASC: no \"Vertices\" count; nothing read");
    // A file that can't be opened keeps its place in the list and carries an error instead.
    EXPECT_EQ(files[2]["error"], "cannot read missing.asc: No such file or directory");

    // With only a readable file the exit code is 0.
    const ChildProgramRun text = run_child_program(program, {"info", sample_model.string()}, folder.path());
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_NE(text.out.find("  reader: 3DS\n  objects: 1 read, 0 skipped\n  vertices: 3072\n  faces: 6144\n"),
              std::string::npos)
        << text.out;
}

}  // namespace
