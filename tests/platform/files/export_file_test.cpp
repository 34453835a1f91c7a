// Exports replaced whole and as a set: a text and a chunk file written like F8's pair, cut
// short by a size limit, or blocked by a folder in the way.
#include "platform/files/export_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Only the last part of each path goes in, so the result compares directly with the_pair. A set
// makes the order of the directory listing irrelevant, and a leftover temporary file shows up as
// an extra name.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

const std::set<std::string> the_pair = {"object.asc", "object.3ds"};

// The two files of an export, the text first, as F8 writes them.
struct Pair {
    Bytes text;
    Bytes chunks;
};

// The names are relative, so the files land in the current folder, which ExportFolder must already
// have switched to. The order of the array matters too: the expected messages list the text first.
bool export_pair(const Pair& pair) {
    const ExportedFile files[] = {{"object.asc", pair.text}, {"object.3ds", pair.chunks}};
    return export_files(files);
}

// size bytes, each the given value and so told apart from another export's.
Bytes filled(std::size_t size, std::uint8_t value) { return Bytes(size, value); }

// The sizes differ, 40 and 20 bytes, so mixed-up files would be noticed, and both stay far below
// the size limit used further down.
const Pair small_pair = {filled(40, 't'), filled(20, 'c')};

std::string reason(int error) { return std::strerror(error); }

// The message for a file that gave no error itself but was given up because another one failed.
// kept_line("object.3ds", "object.asc") gives "Could not export object.3ds: kept as it was, since
// object.asc could not be exported".
std::string kept_line(const std::string& name, const std::string& failed) {
    return "Could not export " + name + ": kept as it was, since " + failed +
           " could not be exported\n";
}

// The reason comes from strerror at run time, so the expected text follows the wording of the C
// library in use.
std::string failed_line(const std::string& name, int error) {
    return "Could not export " + name + ": " + reason(error) + "\n";
}

// The writers use fixed names in the current folder, so each test runs in a fresh one.
class ExportFolder : public testing::Test {
protected:
    // The old folder is stored before the switch; the other way round, TearDown would return to
    // the scratch folder.
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(folder.path());
    }
    // gtest calls this before the fixture's members are destroyed, so the scratch folder is no
    // longer the current one when its object goes away.
    void TearDown() override { fs::current_path(previous_); }

    ScratchFolder folder;

private:
    fs::path previous_;
};

TEST_F(ExportFolder, WritesBothFilesWithTheirBytes) {
    EXPECT_TRUE(export_pair(small_pair));
    EXPECT_EQ(names_in(folder.path()), the_pair);
    EXPECT_EQ(file_bytes("object.asc"), small_pair.text);
    EXPECT_EQ(file_bytes("object.3ds"), small_pair.chunks);
}

TEST_F(ExportFolder, ExportingTwiceGivesIdenticalFiles) {
    const Pair pair = {filled(9000, 't'), filled(6000, 'c')};
    ASSERT_TRUE(export_pair(pair));
    // Both files are read into memory before the second export, which replaces what is on disk.
    const auto first_asc = file_bytes("object.asc");
    const auto first_3ds = file_bytes("object.3ds");
    ASSERT_TRUE(export_pair(pair));
    EXPECT_EQ(file_bytes("object.asc"), first_asc);
    EXPECT_EQ(file_bytes("object.3ds"), first_3ds);
    EXPECT_EQ(names_in(folder.path()), the_pair);
}

// The old text is 9000 bytes and the new one 40, so writing over the start without cutting the
// file would leave 8960 old bytes behind.
TEST_F(ExportFolder, ANewExportReplacesOlderLongerFilesWhole) {
    ASSERT_TRUE(export_pair({filled(9000, 'T'), filled(6000, 'C')}));
    ASSERT_TRUE(export_pair(small_pair));
    EXPECT_EQ(file_bytes("object.asc"), small_pair.text);
    EXPECT_EQ(file_bytes("object.3ds"), small_pair.chunks);
}

// The expected mode is 0666 without the bits of the umask: 022 turns 0666 into 0644, and 077 turns
// it into 0600.
struct UmaskCase {
    const char* what;
    mode_t umask;
    mode_t mode;
};

class ExportMode : public ExportFolder, public testing::WithParamInterface<UmaskCase> {};

TEST_P(ExportMode, FollowsTheUmask) {
    // The umask belongs to the whole process, so it is put back right after the export. The check
    // between the two calls is an EXPECT, since a failing ASSERT would return before the umask is
    // restored.
    const mode_t previous = ::umask(GetParam().umask);
    EXPECT_TRUE(export_pair(small_pair));
    ::umask(previous);
    for (const char* name : {"object.asc", "object.3ds"}) {
        struct stat status {};
        ASSERT_EQ(::stat(name, &status), 0);
        // The mask drops the file type bits of st_mode and leaves the permission bits.
        EXPECT_EQ(status.st_mode & 0777, GetParam().mode) << name;
    }
}

const UmaskCase umask_cases[] = {
    {"umask 022", 022, 0644},
    {"umask 077", 077, 0600},
    {"umask 0", 0, 0666},
};
INSTANTIATE_TEST_SUITE_P(Umasks, ExportMode, testing::ValuesIn(umask_cases), CaseNameFromWhat{});

// The status is the raw value from waitpid, to be decoded with WIFSIGNALED and its kin; the
// messages are what the child wrote to its standard error.
struct LimitedExport {
    int status = 0;
    std::string messages;
};

// A file size limit cuts the writes off part-way, as a full disk would. It holds only in a child
// process, so the test program's own files are never cut.
LimitedExport export_with_size_limit(const Pair& pair, rlim_t limit, bool killed_by_the_limit) {
    // The pipe is made before the fork so that both processes hold its ends: the child writes to
    // end 1 and the parent reads from end 0.
    int pipe_ends[2];
    EXPECT_EQ(::pipe(pipe_ends), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_ends[1], STDERR_FILENO);
        // SIGXFSZ dumps core by default. Without this limit a killed child could leave a core file
        // in the scratch folder and spoil the check of its names.
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        const rlimit size_limit{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size_limit);
        // With the signal ignored, a write beyond the limit fails with EFBIG and the exporter can
        // report it; with the default action the process dies on the spot.
        std::signal(SIGXFSZ, killed_by_the_limit ? SIG_DFL : SIG_IGN);
        // The result is dropped and the child exits with 0 either way, so a failed export shows in
        // the messages and not in the status. _exit keeps the child from running the test
        // program's exit handlers.
        export_pair(pair);
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    LimitedExport result;
    char block[4096];
    // The pipe is drained before waitpid, since a child blocked on a full pipe would never end.
    // The loop ends only once every write end is closed, which is why the parent closed its own
    // first.
    for (ssize_t got; (got = ::read(pipe_ends[0], block, sizeof block)) > 0;)
        result.messages.append(block, got);
    ::close(pipe_ends[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

// previous_pair tells whether small_pair is exported before the limited run. The messages stay
// empty for a killed child, which dies before it can report.
struct CutShortCase {
    const char* what;
    bool previous_pair;
    std::size_t text_size;
    std::size_t chunks_size;
    bool killed;
    std::string messages;
};

class ExportCutShort : public ExportFolder, public testing::WithParamInterface<CutShortCase> {};

// A file of this many bytes is just let through.
constexpr rlim_t limit = 6041;

TEST_P(ExportCutShort, LeavesThePreviousPairAndNoOtherFile) {
    const CutShortCase& c = GetParam();
    if (c.previous_pair) {
        ASSERT_TRUE(export_pair(small_pair));
    }
    // These are taken before the child runs, and compared only in the cases that exported a
    // previous pair.
    const auto old_asc = file_bytes("object.asc");
    const auto old_3ds = file_bytes("object.3ds");

    const LimitedExport run =
        export_with_size_limit({filled(c.text_size, 'T'), filled(c.chunks_size, 'C')}, limit, c.killed);

    // A signal death proves that the limit really struck during the writes; otherwise the child
    // must have lived on to report the failure.
    if (c.killed) {
        ASSERT_TRUE(WIFSIGNALED(run.status));
        EXPECT_EQ(WTERMSIG(run.status), SIGXFSZ);
    } else {
        ASSERT_TRUE(WIFEXITED(run.status));
    }
    EXPECT_EQ(run.messages, c.messages);
    if (c.previous_pair) {
        EXPECT_EQ(names_in(folder.path()), the_pair);
        EXPECT_EQ(file_bytes("object.asc"), old_asc);
        EXPECT_EQ(file_bytes("object.3ds"), old_3ds);
    } else {
        // With no earlier export the folder must end up empty, even after a kill, so no
        // half-written file may keep a name there.
        EXPECT_TRUE(names_in(folder.path()).empty());
    }
}

// Twice the limit is 12082 bytes and gets cut, 6041 bytes just fit, and 6042 are one too many. A
// chunk file that fits gets the kept line, one that is too large its own EFBIG line, so both files
// are tried even when the first fails.
const CutShortCase cut_short_cases[] = {
    {"text too large, chunk file fits", true, 2 * limit, limit, false,
     failed_line("object.asc", EFBIG) + kept_line("object.3ds", "object.asc")},
    {"both too large", true, 2 * limit, limit + 1, false,
     failed_line("object.asc", EFBIG) + failed_line("object.3ds", EFBIG)},
    {"first export", false, 2 * limit, limit, false,
     failed_line("object.asc", EFBIG) + kept_line("object.3ds", "object.asc")},
    {"killed while writing", true, 2 * limit, limit, true, ""},
    {"killed while writing the first export", false, 2 * limit, limit, true, ""},
};
INSTANTIATE_TEST_SUITE_P(Limits, ExportCutShort, testing::ValuesIn(cut_short_cases),
                         CaseNameFromWhat{});

// names_after counts the blocking folder as well, as it bears the chunk file's name.
struct InTheWayCase {
    const char* what;
    bool previous_text;
    std::set<std::string> names_after;
};

class ExportFolderInTheWay : public ExportFolder,
                             public testing::WithParamInterface<InTheWayCase> {};

// The chunk file's name is taken by a folder: the text is written and put in place first, and
// then taken back.
TEST_P(ExportFolderInTheWay, LeavesTheFolderAndThePreviousText) {
    fs::create_directory("object.3ds");
    const std::vector<std::uint8_t> previous_text = {'o', 'l', 'd'};
    if (GetParam().previous_text) {
        // The single-file export sets up the old text alone, since exporting a pair would fail on
        // the folder.
        ASSERT_TRUE(export_file("object.asc", previous_text));
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(export_pair(small_pair));
    const std::string messages = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(fs::is_directory("object.3ds"));
    EXPECT_EQ(names_in(folder.path()), GetParam().names_after);
    if (GetParam().previous_text) {
        EXPECT_EQ(file_bytes("object.asc"), previous_text);
    }
    // The messages follow the order of the files and not of the failures: the text's line comes
    // first although the chunk file caused the trouble.
    EXPECT_EQ(messages, kept_line("object.asc", "object.3ds") + failed_line("object.3ds", EISDIR));
}

// With a previous text both names remain, the old text and the folder. Without one, the new text
// must be removed again, which leaves the folder alone.
const InTheWayCase in_the_way_cases[] = {
    {"previous text", true, the_pair},
    {"no previous text", false, {"object.3ds"}},
};
INSTANTIATE_TEST_SUITE_P(Targets, ExportFolderInTheWay, testing::ValuesIn(in_the_way_cases),
                         CaseNameFromWhat{});

// The empty scratch folder shows that the missing parent folder was not created along the way
// either.
TEST_F(ExportFolder, AMissingFolderIsReportedAndNothingIsCreated) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(export_file("missing/object.asc", bytes));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(names_in(folder.path()).empty());
    EXPECT_EQ(message, failed_line("missing/object.asc", ENOENT));
}

// Standard error is reserved for failures, so even a harmless note on success would break this
// test.
TEST_F(ExportFolder, SucceedsSilently) {
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(export_file("object.asc", bytes));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(file_bytes("object.asc"), bytes);
}

}  // namespace
