// The file dialog's fallbacks from one chooser program to the next, with fake programs on PATH.
#include <gtest/gtest.h>

#include "fake_dialog_fixture.h"
#include "platform/file_dialog/file_uri.h"
#include "platform/file_dialog/model_file_filters.h"
#include "platform/file_dialog/model_file_dialog.h"
#include "platform/file_dialog/run_program.h"
#include "support/case_names.h"

namespace {

// Zenity's arguments with the folder it was started from.
std::vector<std::string> zenity_expected(const std::filesystem::path& folder) {
    // The whole list is compared, so the order of the arguments counts as well. The slash after
    // the folder makes zenity open that folder instead of preselecting a file of that name.
    return {
        "--file-selection",
        "--title=Open",
        "--filename=" + folder.string() + "/",
        "--file-filter=3ds objects (*.3ds) | *.3ds *.3DS",
        "--file-filter=asc objects (*.asc) | *.asc *.ASC",
        "--file-filter=All files (*.*) | *",
        "--file-filter=All meshes | " + std::string(model_file_filters[3].patterns),
    };
}

// Kdialog takes all its filters in one argument, a line for each, with the patterns before the bar
// and the description after it. Its start folder is the relative \".\", so unlike zenity's list
// this one does not depend on where the test runs.
const std::vector<std::string> kdialog_expected = {
    "--title",
    "Open",
    "--getopenfilename",
    ".",
    "*.3ds *.3DS|3ds objects (*.3ds)\n*.asc *.ASC|asc objects (*.asc)\n*|All files (*.*)\n" +
        std::string(model_file_filters[3].patterns) + "|All meshes",
};

using FileDialog = FakeDialogs;

TEST_F(FileDialog, ZenityChoiceIsTakenAndItsFolderBecomesCurrent) {
    const auto model = root() / "models" / "a b.3ds";
    // The single quotes keep the name with its space in one piece for the fake's shell.
    fake("zenity", "echo '" + model.string() + "'");
    // Kdialog is installed too, so that it stays unused because zenity answered and not because it
    // is missing.
    fake("kdialog", "exit 0");
    // Read before the dialog runs, because a choice changes the current folder and zenity was
    // given the old one.
    const auto started_in = std::filesystem::current_path();

    const DialogResult result = open_model_file_dialog();

    ASSERT_EQ(result.status, DialogResult::Status::chosen) << result.details;
    EXPECT_EQ(result.path, model.string());
    EXPECT_EQ(std::filesystem::current_path(), root() / "models");
    EXPECT_EQ(arguments_of("zenity"), zenity_expected(started_in));
    EXPECT_EQ(arguments_of("kdialog"), std::nullopt);
}

TEST_F(FileDialog, CancelInZenityEndsTheSearch) {
    // Exit status 1 is the user's cancel, not a failure. Kdialog would offer a path, so going on
    // to it would show up as a choice.
    fake("zenity", "exit 1");
    fake("kdialog", "echo /elsewhere/x.3ds");
    const auto before = std::filesystem::current_path();

    const DialogResult result = open_model_file_dialog();

    EXPECT_EQ(result.status, DialogResult::Status::cancelled);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(arguments_of("kdialog"), std::nullopt);
}

TEST_F(FileDialog, KdialogServesWhenZenityCannot) {
    struct Case {
        const char* what;
        std::optional<std::string> zenity_body;  // nothing: not installed
    };
    // Zenity is absent from PATH, exits with a status that is not a cancel, or is ended by a
    // signal: $$ is the fake shell's own process id. Each of these has to lead on to kdialog.
    const Case cases[] = {
        {"zenity missing", std::nullopt},
        {"zenity failing", "exit 255"},
        {"zenity killed", "kill -9 $$"},
    };
    for (const Case& c : cases) {
        // The cases share one scratch folder. Without this clean-up an earlier zenity would still
        // be installed, and the arguments recorded for an earlier kdialog run could pass for this
        // one's.
        std::filesystem::remove(root() / "bin" / "zenity");
        forget_runs("kdialog");
        if (c.zenity_body) {
            fake("zenity", *c.zenity_body);
        }
        const auto model = root() / "models" / "m.asc";
        fake("kdialog", "printf '%s\\n' '" + model.string() + "'");

        const DialogResult result = open_model_file_dialog();

        ASSERT_EQ(result.status, DialogResult::Status::chosen) << c.what << ": " << result.details;
        EXPECT_EQ(result.path, model.string()) << c.what;
        EXPECT_EQ(arguments_of("kdialog"), kdialog_expected) << c.what;
    }
}

struct AnswerCase {
    const char* what;
    std::string output;                 // "MODEL" stands for the model's path
    std::optional<std::string> chosen;  // nothing: a cancel
};

// FakeDialogs is already a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ChooserAnswer : public FakeDialogs, public testing::WithParamInterface<AnswerCase> {
protected:
    std::string with_model(std::string text) const {
        const std::string model = (root() / "models" / "a.3ds").string();
        // The search goes on behind the inserted path, so a path that itself contains MODEL is not
        // replaced again without end. The 5 below is the length of MODEL.
        for (auto at = text.find("MODEL"); at != std::string::npos;
             at = text.find("MODEL", at + model.size())) {
            text.replace(at, 5, model);
        }
        return text;
    }
};

// One closing newline is removed and the text after the last remaining newline is the answer.
// \"MODEL\\n\\n\" thus ends in an empty line and counts as a cancel, although the exit status is
// 0, while the \\r in \"MODEL\\r\\n\" stays, as a file name may contain one.
TEST_P(ChooserAnswer, LastLineIsThePath) {
    // Printf with %s adds no newline of its own as echo would, and the cases differ in just how
    // the output ends.
    fake("zenity", "printf '%s' '" + with_model(GetParam().output) + "'");

    const DialogResult result = open_model_file_dialog();

    if (!GetParam().chosen) {
        EXPECT_EQ(result.status, DialogResult::Status::cancelled) << result.path;
        return;
    }
    ASSERT_EQ(result.status, DialogResult::Status::chosen) << result.details;
    EXPECT_EQ(result.path, with_model(*GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(FileDialog, ChooserAnswer,
                         testing::Values(AnswerCase{"path and one newline", "MODEL\n", "MODEL"},
                                         AnswerCase{"path without a newline", "MODEL", "MODEL"},
                                         AnswerCase{"name ending in a carriage return", "MODEL\r\n",
                                                    "MODEL\r"},
                                         AnswerCase{"toolkit warning before the path",
                                                    "Gtk-WARNING: no theme\nMODEL\n", "MODEL"},
                                         AnswerCase{"empty last line", "MODEL\n\n", std::nullopt},
                                         AnswerCase{"no answer at all", "", std::nullopt}),
                         CaseNameFromWhat());

TEST_F(FileDialog, RelativeAnswerIsMadeAbsolute) {
    // Gives the relative answer a known base: models/x.asc becomes root()/models/x.asc. The file
    // does not exist, but SetUp made its folder, so the change of folder can succeed.
    std::filesystem::current_path(root());
    fake("zenity", "echo models/x.asc");

    const DialogResult result = open_model_file_dialog();

    ASSERT_EQ(result.status, DialogResult::Status::chosen);
    EXPECT_EQ(result.path, (root() / "models" / "x.asc").string());
    EXPECT_EQ(std::filesystem::current_path(), root() / "models");
}

TEST_F(FileDialog, WithoutAnyDialogTheDetailsNameThePackages) {
    // No fake is installed, so PATH holds an empty folder, and the bus address names a socket that
    // is not there: the portal and both programs are out of reach.
    const DialogResult result = open_model_file_dialog();

    EXPECT_EQ(result.status, DialogResult::Status::unavailable);
    EXPECT_TRUE(result.path.empty());
    // The space after the first \"xdg-desktop-portal \" matters: without it, the name of the gtk
    // package alone would satisfy that search.
    for (const char* needed : {"desktop portal", "xdg-desktop-portal ", "xdg-desktop-portal-gtk",
                               "zenity", "kdialog"}) {
        EXPECT_NE(result.details.find(needed), std::string::npos) << result.details;
    }
}

TEST(RunProgram, CollectsOutputErrorsAndExitStatus) {
    // The two streams are kept apart, and output that does not end in a newline arrives as it was
    // written.
    const ProgramRun run = run_program({"sh", "-c", "printf 'one\\ntwo'; printf 'three' >&2; exit 3"});
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_EQ(run.exit_status, 3);
    EXPECT_EQ(run.output, "one\ntwo");
    EXPECT_EQ(run.errors, "three");
}

// Without a desktop session GTK prints dozens of warnings on the way to a choice.
TEST_F(FileDialog, ChooserWarningsStayOffStandardErrorUnlessItFails) {
    const auto model = root() / "models" / "w.3ds";
    fake("zenity", "echo 'dconf-WARNING: no session bus' >&2; echo '" + model.string() + "'");
    // The fake writes its warning to standard error and the path to standard output. After a
    // choice the warning is held back; the second half expects a failing chooser's message to be
    // passed on unchanged.
    testing::internal::CaptureStderr();
    const DialogResult chosen = open_model_file_dialog();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(chosen.status, DialogResult::Status::chosen) << chosen.details;

    // Replaces the first fake. There is no kdialog to fall back on, so the result is unavailable.
    fake("zenity", "echo 'zenity: cannot open display' >&2; exit 255");
    testing::internal::CaptureStderr();
    const DialogResult failed = open_model_file_dialog();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zenity: cannot open display\n");
    EXPECT_EQ(failed.status, DialogResult::Status::unavailable);
}

TEST(RunProgram, ArgumentsReachTheProgramUnsplitAndUnexpanded) {
    // No shell comes between, so \"a b\" stays one argument and $HOME and * are not expanded.
    // Printf repeats its format for each argument, which puts a bar after each of the three.
    const ProgramRun run = run_program({"printf", "%s|", "a b", "$HOME", "*"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.output, "a b|$HOME|*|");
}

TEST(RunProgram, MissingProgramIsNotStarted) {
    const ProgramRun run = run_program({"quoravel-no-such-program"});
    EXPECT_FALSE(run.started);
    // The error has to name the program, so that a caller can tell which one could not be started.
    EXPECT_NE(run.error.find("quoravel-no-such-program"), std::string::npos);
}

TEST(FileUri, LocalPathsAreDecoded) {
    struct Case {
        const char* uri;
        std::optional<std::string> path;
    };
    // Escapes are decoded with hex digits in either case, and the host may be empty or localhost.
    // Refused are other schemes, other hosts, %00, which would cut a C string path short, and
    // escapes that are incomplete (%2) or not hex (%zz).
    const Case cases[] = {
        {"file:///home/a%20b/x.3ds", "/home/a b/x.3ds"},
        {"file://localhost/tmp/m.asc", "/tmp/m.asc"},
        {"file:///t/%C3%A9%2f", "/t/\xC3\xA9/"},
        {"file:///plain", "/plain"},
        {"https://example.org/x.3ds", std::nullopt},
        {"sftp:///models/x.3ds", std::nullopt},
        {"file:///models/a%00b.3ds", std::nullopt},
        {"file://server/share/x.3ds", std::nullopt},
        {"file:///bad%2", std::nullopt},
        {"file:///bad%zz", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path_from_file_uri(c.uri), c.path) << c.uri;
    }
}

}  // namespace
