// The export pair interrupted at its worst moment, between the moves of its two files: the
// file calls are built with a seam there, which a forked child uses to kill or stop itself.
// The next export finishes or cleans up what the killed one left, and two programs exporting
// at once take turns, so the pair on disk is always one program's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/file_contents.h"
#include "support/interrupted_export.h"

namespace {

// The signal a child sends itself at the seam; 0 in the test's own process.
int signal_at_seam = 0;

// A child that exports its pair with the given signal at the seam; its pid.
pid_t start_exporter(const std::string& who, int signal) {
    const pid_t pid = fork();
    if (pid == 0) {
        signal_at_seam = signal;
        _exit(export_pair_of(who) ? 0 : 1);
    }
    return pid;
}

}  // namespace

void export_test_hook_between_moves() {
    if (signal_at_seam != 0) raise(signal_at_seam);
}

TEST_F(InterruptedExport, AKillBetweenTheMovesIsMadeGoodByTheNextExport) {
    int status = 0;
    waitpid(start_exporter("killed", SIGKILL), &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The seam is the moment the issue is about: the new text beside the old chunks.
    ASSERT_EQ(file_contents("object.asc"), "killed text");
    ASSERT_EQ(file_contents("object.3ds"), "old chunks");

    ASSERT_TRUE(export_pair_of("next"));
    expect_only_the_pair_of("next", folder.path());
}

// A kill also before the second move of the next export: what is on disk is still one
// program's pair, and the third export leaves nothing else.
TEST_F(InterruptedExport, TwoKillsInARowLeaveOneProgramsPairAfterTheNextExport) {
    int status = 0;
    waitpid(start_exporter("first", SIGKILL), &status, 0);
    waitpid(start_exporter("second", SIGKILL), &status, 0);
    // The second finished the first's pair before it was killed in its own moves.
    EXPECT_EQ(file_contents("object.3ds"), "first chunks");
    ASSERT_TRUE(export_pair_of("third"));
    expect_only_the_pair_of("third", folder.path());
}

TEST_F(InterruptedExport, TwoExportersHeldAtTheSeamTakeTurns) {
    const pid_t first = start_exporter("first", SIGSTOP);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    // The second waits for the first's turn to end, with the first stopped among its moves.
    const pid_t second = start_exporter("second", 0);
    usleep(200'000);
    EXPECT_EQ(waitpid(second, &status, WNOHANG), 0) << "the second exporter did not wait for its turn";
    kill(first, SIGCONT);
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expect_only_the_pair_of("second", folder.path());
}
