// The program in a real window: it appears with its title and a 900 x 630 client area, with no
// OpenGL library in the process, SPACE changes the mode name in the text strip, a drag in the profile editor moves a point, and
// ESC ends it with exit code 0, also behind a burst of mouse moves. A window closed or killed
// from outside ends it with 0 as well; --fps reports the frame rate; a display that is gone
// ends it at once with a message; a model that cannot be read is reported in SDL's message box,
// or on standard error where the server cannot show one. The window carries the installed icon.
#include <regex.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

// Tries the check every 50 ms until it holds or the seconds have passed. A bounded wait for
// the window system, not a measurement.
template <typename Check>
bool eventually(int seconds, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!check()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<::Window> find_window(const std::filesystem::path& folder) {
    const ChildProgramRun search =
        run_child_program("xdotool", {"search", "--name", "^Quoravel SSE2$"}, folder);
    if (search.exit_code != 0 || search.out.empty()) return std::nullopt;
    return static_cast<::Window>(std::stoul(search.out));
}

// A client rectangle as the X server shows it, row by row.
std::vector<unsigned long> client_pixels(Display* display, ::Window window, int x, int y, int width, int height) {
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> pixels;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
}

// The 900 x 30 text strip.
std::vector<unsigned long> strip_pixels(Display* display, ::Window window) {
    return client_pixels(display, window, 0, 0, 900, 30);
}

bool shows_text(const std::vector<unsigned long>& strip) {
    // Black glyph pixels on the name's white cells.
    return std::count(strip.begin(), strip.end(), 0x000000ul) > 0 &&
           std::count(strip.begin(), strip.end(), 0xFFFFFFul) > 0;
}

// The libraries of an OpenGL driver: the dispatch and window-system glue, EGL, the DRI driver
// modules and the LLVM that llvmpipe compiles with.
bool is_gl_library(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.starts_with("libGL") || name.starts_with("libEGL") || name.starts_with("libOpenGL") ||
           name.starts_with("libLLVM") || name.find("_dri.so") != std::string::npos;
}

// The files mapped into a running process, each once.
std::vector<std::string> mapped_files(int pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::vector<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const auto path = line.find('/');
        if (path == std::string::npos) continue;
        const std::string file = line.substr(path);
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    }
    return files;
}

}  // namespace

// The program started in a window of its own on the test's display.
class ProgramWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run through xvfb-run)";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }
    void start(const std::vector<std::string>& arguments) {
        // A folder of its own: the xdotool runs capture their output in the test's folder, and
        // would take the place of the program's.
        std::filesystem::create_directory(program_folder());
        started = start_child_program(program, arguments, program_folder());
        ASSERT_TRUE(eventually(20, [&] { return (window = find_window(folder.path())).has_value(); }))
            << "no window titled \"Quoravel SSE2\"";
    }

    std::filesystem::path program_folder() const { return folder.path() / "program"; }

    ScratchFolder folder;
    Display* display = nullptr;
    StartedChildProgram started;
    std::optional<::Window> window;
};

TEST_F(ProgramWindow, AppearsAnswersSpaceAndEndsOnEscape) {
    start({sample_model.string()});

    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, *window, &attributes));
    EXPECT_EQ(attributes.width, 900);
    EXPECT_EQ(attributes.height, 630);

    std::vector<unsigned long> before;
    ASSERT_TRUE(eventually(20, [&] { return shows_text(before = strip_pixels(display, *window)); }))
        << "the mode name never appeared";
    // Presenting frames copies them to the window without a GPU interface.
    const std::vector<std::string> files = mapped_files(started.pid);
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) EXPECT_FALSE(is_gl_library(file)) << file;

    const std::string id = std::to_string(*window);
    run_child_program("xdotool", {"windowfocus", "--sync", id}, folder.path());
    run_child_program("xdotool", {"key", "--clearmodifiers", "space"}, folder.path());
    std::vector<unsigned long> after;
    EXPECT_TRUE(eventually(20, [&] {
        after = strip_pixels(display, *window);
        return shows_text(after) && after != before;
    })) << "SPACE did not change the mode name";

    run_child_program("xdotool", {"key", "--clearmodifiers", "Escape"}, folder.path());
    const ChildProgramRun ended = finish_child_program(started, 20);
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
}

namespace {

// The window's _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB, one per long.
std::vector<unsigned long> window_icon(Display* display, ::Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &left,
                           &data) != Success ||
        data == nullptr) {
        return {};
    }
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> values(longs, longs + count);
    XFree(data);
    return values;
}

}  // namespace

// The installed icon, desktop/quoravel.svg, at 32 x 32: black corners rounded off, the white bar
// along its foot.
TEST_F(ProgramWindow, ShowsTheInstalledIcon) {
    start({sample_model.string()});
    const std::vector<unsigned long> icon = window_icon(display, *window);
    ASSERT_EQ(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    const auto pixel = [&](int x, int y) { return icon[2 + y * 32 + x] & 0xFFFFFFFFul; };
    EXPECT_EQ(pixel(0, 0), 0x00000000u);
    EXPECT_EQ(pixel(4, 4), 0xFF000000u);
    EXPECT_EQ(pixel(16, 28), 0xFFFFFFFFu);
    run_child_program("xdotool", {"windowclose", std::to_string(*window)}, folder.path());
    EXPECT_EQ(finish_child_program(started, 20).exit_code, 0);
}

namespace {

// The 400 x 400 editor panel at (500, 230).
std::vector<unsigned long> panel_pixels(Display* display, ::Window window) {
    return client_pixels(display, window, 500, 230, 400, 400);
}

unsigned long panel_pixel(const std::vector<unsigned long>& panel, int x, int y) {
    return panel.empty() ? 0 : panel[y * 400 + x];
}

}  // namespace

TEST_F(ProgramWindow, DraggingAPointRedrawsTheEditorAndABurstOfMovesStillEndsOnEscape) {
    // With this seed control point 0 starts at panel (231, 356); its marker spans columns 226
    // to 230, so (228, 356) picks it.
    start({"--seed", "4660", sample_model.string()});
    const std::string id = std::to_string(*window);
    const auto xdotool = [&](std::vector<std::string> arguments) {
        run_child_program("xdotool", arguments, folder.path());
    };
    xdotool({"windowfocus", "--sync", id});
    xdotool({"key", "--clearmodifiers", "F2", "F2", "F2"});

    std::vector<unsigned long> panel;
    ASSERT_TRUE(eventually(20, [&] {
        panel = panel_pixels(display, *window);
        return panel_pixel(panel, 399, 0) == 0x1F1F1Ful && panel_pixel(panel, 228, 356) == 0xFF0000ul;
    })) << "the editor never showed control point 0's marker";

    xdotool({"mousemove", "728", "586", "mousedown", "1", "mousemove", "600", "300", "mouseup", "1"});
    // The point now lies at panel (100, 70), its marker left of it.
    EXPECT_TRUE(eventually(20, [&] {
        panel = panel_pixels(display, *window);
        return panel_pixel(panel, 97, 70) == 0xFF0000ul && panel_pixel(panel, 228, 356) != 0xFF0000ul;
    })) << "the drag did not move the marker";

    std::vector<std::string> burst = {"mousemove", "597", "300", "mousedown", "1"};
    for (int i = 0; i < 300; ++i) {
        for (const std::string& word : {std::string("mousemove"), std::to_string(520 + i % 360),
                                        std::to_string(250 + (i * 7) % 360)}) {
            burst.push_back(word);
        }
    }
    for (const char* word : {"mouseup", "1", "key", "--clearmodifiers", "Escape"}) burst.push_back(word);
    xdotool(burst);
    const ChildProgramRun ended = finish_child_program(started, 20);
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
}

namespace {

// A display number that xvfb-run's search for a free one (from 99 upward) does not reach.
constexpr const char* stale_display = ":7391";

}  // namespace

TEST(ProgramWithoutWindow, AStaleDisplaySaysSoAndEndsWithOneAtOnce) {
    if (std::filesystem::exists(std::string("/tmp/.X11-unix/X") + (stale_display + 1))) {
        GTEST_SKIP() << "a server answers on " << stale_display;
    }
    ScratchFolder folder;
    const StartedChildProgram started = start_child_program(
        "env",
        {"-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR", std::string("DISPLAY=") + stale_display, program.string(),
         sample_model.string()},
        folder.path());
    // The limit only tells a quick refusal from a run without a window that never ends.
    const ChildProgramRun ended = finish_child_program(started, 1);
    EXPECT_EQ(ended.exit_code, 1) << ended.err;
    // Ours is the first word on standard error, with nothing of the window system's before it.
    EXPECT_TRUE(ended.err.starts_with("quoravel: cannot open the window: ")) << ended.err;
    EXPECT_NE(ended.err.find(std::string("DISPLAY is \"") + stale_display + "\""), std::string::npos) << ended.err;
    EXPECT_NE(ended.err.find("quoravel --headless MODEL"), std::string::npos) << ended.err;
}

namespace {

// POSIX extended regular expressions: std::regex trips a false uninitialised-use warning of
// g++ 12 in the sanitizer build.
bool matches(const std::string& text, const char* pattern) {
    regex_t expression;
    if (regcomp(&expression, pattern, REG_EXTENDED | REG_NOSUB) != 0) return false;
    const bool matched = regexec(&expression, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&expression);
    return matched;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST_F(ProgramWindow, FpsPrintsTheModeAndTheFrameTimesOnceASecond) {
    start({"--fps", sample_model.string()});
    ASSERT_TRUE(eventually(20, [&] { return lines_of(file_contents(program_folder() / ".stdout")).size() >= 2; }))
        << "no two --fps lines";
    run_child_program("xdotool", {"windowclose", std::to_string(*window)}, folder.path());
    const ChildProgramRun ended = finish_child_program(started, 20);
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    const char* form =
        "^Spherical Environment Mapping: [0-9]+\\.[0-9] fps, [0-9]+\\.[0-9]{2} ms per frame "
        "\\([0-9]+\\.[0-9]{2} ms drawing, [0-9]+\\.[0-9]{2} ms presenting\\)$";
    const std::vector<std::string> lines = lines_of(ended.out);
    EXPECT_GE(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(matches(line, form)) << line;
}

namespace {

struct OutsideEndCase {
    const char* what;
    const char* xdotool_command;
};

class WindowEndedFromOutside : public ProgramWindow, public testing::WithParamInterface<OutsideEndCase> {};

}  // namespace

TEST_P(WindowEndedFromOutside, EndsTheProgramWithZeroAndNoXError) {
    start({sample_model.string()});
    ASSERT_TRUE(eventually(20, [&] { return shows_text(strip_pixels(display, *window)); }))
        << "the mode name never appeared";
    run_child_program("xdotool", {GetParam().xdotool_command, std::to_string(*window)}, folder.path());
    const ChildProgramRun ended = finish_child_program(started, 20);
    EXPECT_EQ(ended.exit_code, 0) << ended.err;
    EXPECT_EQ(ended.err.find("X Error"), std::string::npos) << ended.err;
    EXPECT_EQ(ended.err.find("X connection"), std::string::npos) << ended.err;
}

INSTANTIATE_TEST_SUITE_P(ProgramWindow, WindowEndedFromOutside,
                         testing::Values(OutsideEndCase{"window manager kills the client", "windowkill"},
                                         OutsideEndCase{"another client destroys the window", "windowclose"}),
                         CaseNameFromWhat());

namespace {

const std::string read_error_message = "Not an 3d object file or read error.";

// The top-level windows are the root's children (no window manager runs on the test's server).
std::optional<::Window> top_level_window_named(Display* display, const char* title) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<::Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        // SDL's box names itself in UTF-8, which XFetchName (and so a search by name) does not
        // read; the title's bytes are the same in either encoding.
        XTextProperty name{};
        if (XGetWMName(display, children[i], &name) && name.value != nullptr) {
            if (std::string(reinterpret_cast<const char*>(name.value), name.nitems) == title) found = children[i];
            XFree(name.value);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace

// The box a desktop shows: SDL draws it with the X server's core fonts (setup installs them).
TEST_F(ProgramWindow, AReadFailureShowsTheMessageBoxAndEndsWithOneOnItsOk) {
    std::filesystem::create_directory(program_folder());
    started = start_child_program(program, {(folder.path() / "missing.3ds").string()}, program_folder());
    const std::filesystem::path errors = program_folder() / ".stderr";
    std::optional<::Window> box;
    eventually(20, [&] {
        box = top_level_window_named(display, "Error");
        return box || occurrences(file_contents(errors), read_error_message) > 0;
    });
    if (!box) {
        const ChildProgramRun ended = finish_child_program(started, 20);
        if (occurrences(ended.err, read_error_message) > 0) {
            GTEST_SKIP() << "the X server has no core fonts for the box (scripts/setup.sh installs xfonts-base)";
        }
        FAIL() << "no box titled \"Error\" appeared: " << ended.err;
    }
    run_child_program("xdotool", {"windowfocus", "--sync", std::to_string(*box)}, folder.path());
    run_child_program("xdotool", {"key", "--clearmodifiers", "Return"}, folder.path());
    const ChildProgramRun ended = finish_child_program(started, 20);
    EXPECT_EQ(ended.exit_code, 1) << ended.err;
    EXPECT_EQ(occurrences(ended.err, read_error_message), 0u) << ended.err;
}

// A server with only its built-in font, which SDL's box cannot draw with: the message goes to
// standard error instead, once, and the program ends at once.
TEST(ProgramWithoutMessageBox, AReadFailureSaysSoOnStandardErrorOnceAndEndsWithOne) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "server");
    const StartedChildProgram server = start_child_program(
        "Xvfb", {"-displayfd", "1", "-fp", "built-ins", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
        folder.path() / "server");
    std::string number;
    const bool server_up = eventually(20, [&] {
        const std::string out = file_contents(folder.path() / "server" / ".stdout");
        if (!out.ends_with('\n')) return false;
        number = out.substr(0, out.size() - 1);
        return true;
    });
    if (!server_up) {
        finish_child_program(server, 0);
        FAIL() << "Xvfb did not start: " << file_contents(folder.path() / "server" / ".stderr");
    }
    std::filesystem::create_directory(folder.path() / "program");
    const ChildProgramRun ended = run_child_program(
        "env", {"DISPLAY=:" + number, program.string(), (folder.path() / "missing.3ds").string()},
        folder.path() / "program");
    kill(server.pid, SIGTERM);
    finish_child_program(server, 20);
    EXPECT_EQ(ended.exit_code, 1) << ended.err;
    EXPECT_EQ(occurrences(ended.err, read_error_message), 1u) << ended.err;
}
