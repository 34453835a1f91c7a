// Every file a run writes is checked before any work: a path that is empty, is a model (by
// device and inode, whatever its name), is another output, or lies in a folder that cannot
// take files is a usage error that names both, said once, and the model stays as it was.
// A model that cannot be read ends a bench before anything is timed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

// Words of the command line and of the message that stand for files of the test's folder.
struct Placeholder {
    const char* word;
    const char* name;
};
constexpr Placeholder placeholders[] = {
    {"MODEL", "model.3ds"},              // a copy of the sample
    {"LINK", "picture.png"},             // another name of the same file
    {"DUMPS", "dumps"},                  // a folder whose frame-0000.bgra is the model too
    {"MISSING", "missing.3ds"},          // no such file
    {"NOFOLDER", "no-folder/out.file"},  // in a folder that does not exist
    {"UNDERFILE", "model.3ds/out.file"}, // in a "folder" that is a file
};

std::string with_paths(std::string text, const std::filesystem::path& folder) {
    for (const Placeholder& p : placeholders) {
        for (auto at = text.find(p.word); at != std::string::npos; at = text.find(p.word, at)) {
            const std::string path = (folder / p.name).string();
            text.replace(at, std::string(p.word).size(), path);
            at += path.size();
        }
    }
    return text;
}

std::size_t occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++count;
    return count;
}

struct OutputCase {
    const char* what;
    std::vector<std::string> arguments;
    int exit_code;
    std::string message;
};

class OutputPaths : public testing::TestWithParam<OutputCase> {};

}  // namespace

TEST_P(OutputPaths, AreRefusedBeforeAnyWorkAndLeaveTheModel) {
    const OutputCase& c = GetParam();
    ScratchFolder folder;
    const std::filesystem::path model = folder.path() / "model.3ds";
    std::filesystem::copy_file(sample_model, model);
    std::filesystem::create_hard_link(model, folder.path() / "picture.png");
    std::filesystem::create_directory(folder.path() / "dumps");
    std::filesystem::create_hard_link(model, folder.path() / "dumps/frame-0000.bgra");
    std::vector<std::string> arguments;
    for (const std::string& word : c.arguments) arguments.push_back(with_paths(word, folder.path()));

    const ChildProgramRun run = run_child_program(program, arguments, folder.path());
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_EQ(occurrences(run.err, with_paths(c.message, folder.path())), 1u) << run.err;
    // Nothing was timed or drawn: no table, no "wrote" line, no figures file.
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "figures.csv"));
    EXPECT_TRUE(file_bytes(model) == file_bytes(sample_model));
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAnyWork, OutputPaths,
    testing::Values(
        OutputCase{"sheet over its model", {"sheet", "--out", "MODEL", "MODEL"}, 2,
                   "quoravel: --out MODEL is the model MODEL: an output never replaces what the run reads\n"},
        OutputCase{"sheet over its model by another name", {"sheet", "--out", "LINK", "MODEL"}, 2,
                   "--out LINK is the model MODEL"},
        OutputCase{"sheet to an empty path", {"sheet", "--out", "", "MODEL"}, 2, "quoravel: --out: the path is empty\n"},
        OutputCase{"sheet into a missing folder", {"sheet", "--out", "NOFOLDER", "MODEL"}, 2,
                   "--out NOFOLDER: cannot write into the folder"},
        OutputCase{"bench csv over its model", {"bench", "--frames", "1", "--csv", "MODEL", "MODEL"}, 2,
                   "quoravel bench: --csv MODEL is the model MODEL"},
        OutputCase{"bench chart over its second model", {"bench", "--frames", "1", "--chart", "LINK", "MISSING", "MODEL"},
                   2, "--chart LINK is the model MODEL"},
        OutputCase{"bench csv and json in one file",
                   {"bench", "--frames", "1", "--csv", "figures.csv", "--json", "figures.csv", "MODEL"}, 2,
                   "quoravel bench: --json figures.csv and --csv figures.csv are the same file\n"},
        OutputCase{"bench empty csv", {"bench", "--frames", "1", "--csv", "", "MODEL"}, 2, "--csv: the path is empty"},
        OutputCase{"bench empty json", {"bench", "--frames", "1", "--json", "", "MODEL"}, 2, "--json: the path is empty"},
        OutputCase{"bench chart under a file",
                   {"bench", "--frames", "1", "--csv", "figures.csv", "--chart", "UNDERFILE", "MODEL"}, 2,
                   "--chart UNDERFILE: cannot write into the folder MODEL: Not a directory"},
        OutputCase{"bench missing second model", {"bench", "--frames", "1", "--csv", "figures.csv", "MODEL", "MISSING"},
                   1, "quoravel bench: MISSING: Not an 3d object file or read error.\n"},
        OutputCase{"dump over its model", {"--headless", "--dump", "0", "--out", "DUMPS", "MODEL"}, 2,
                   "the dump DUMPS/frame-0000.bgra is the model MODEL"},
        OutputCase{"dump folder under a file", {"--headless", "--dump-window", "0", "--out", "UNDERFILE", "MODEL"}, 2,
                   "--out UNDERFILE: cannot write into the folder MODEL: Not a directory"},
        OutputCase{"dump folder empty", {"--headless", "--dump", "0", "--out", "", "MODEL"}, 2,
                   "quoravel: --out: the path is empty\n"}),
    CaseNameFromWhat());
