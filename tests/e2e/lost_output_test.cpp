// Output that never arrives: standard output on a full device or on a pipe nobody reads ends
// the program with 1 and one line on standard error, never with 0 or an endless complaint.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::string sample_model =
    (std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds").string();
const std::string lost_line = "quoravel: standard output could not be written\n";

// The program with its standard output on a pipe whose reading end is already closed, so
// that its first write fails; standard error goes to a file of the folder.
ChildProgramRun run_into_closed_pipe(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    close(ends[0]);
    const std::string err_file = (folder / "stderr").string();
    std::vector<std::string> words = arguments;
    std::string name = program.string();
    std::vector<char*> argv{name.data()};
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(ends[1], 1);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        if (chdir(folder.c_str()) != 0) _exit(126);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    close(ends[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    ChildProgramRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = file_contents(err_file);
    return run;
}

ChildProgramRun run_onto_full_device(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    std::vector<std::string> words = {"-c", "exec \"$0\" \"$@\" >/dev/full", program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return run_child_program("sh", words, folder);
}

struct LostOutputCase {
    const char* what;
    std::vector<std::string> arguments;
    bool closed_pipe;  // otherwise a full device
};

class LostOutput : public testing::TestWithParam<LostOutputCase> {};

}  // namespace

TEST_P(LostOutput, EndsWithOneAndSaysSoOnce) {
    ScratchFolder folder;
    const LostOutputCase& c = GetParam();
    const ChildProgramRun run =
        c.closed_pipe ? run_into_closed_pipe(c.arguments, folder.path()) : run_onto_full_device(c.arguments, folder.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, lost_line);
}

INSTANTIATE_TEST_SUITE_P(
    StandardOutput, LostOutput,
    testing::Values(LostOutputCase{"help on a full device", {"--help"}, false},
                    LostOutputCase{"help into a closed pipe", {"--help"}, true},
                    LostOutputCase{"version into a closed pipe", {"--version"}, true},
                    LostOutputCase{"stats on a full device", {"--headless", "--stats", sample_model}, false},
                    LostOutputCase{"the export line on a full device", {"--headless", "--keys", "F8", sample_model},
                                   false},
                    LostOutputCase{"bench help on a full device", {"bench", "--help"}, false}),
    CaseNameFromWhat());
