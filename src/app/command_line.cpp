/*
 * Turns the arguments into a RunOptions to run with, or into an exit code when the program should
 * stop at once. CLI11 splits the arguments and checks which options may go together; values with a
 * range or a fixed set of words arrive as strings and are checked afterwards by the take_
 * functions, which print their own message and return false. The help text is built here too,
 * partly from the render mode table. After parsing, a subcommand fills its own fields and returns,
 * while a plain run goes on through the remaining checks and stops at the first that fails.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/decimal_number.h"
#include "app/window_proc.h"
#include "pipeline/render_modes.h"
#include "scene/settings.h"

namespace {

// Shared by the mistakes the parser finds and those found after it, so a script sees one code for
// both.
constexpr int usage_error = 2;

// Every numeric option and list item is plain decimal digits within its option's range: no
// sign, base prefix or blank, so that a typo such as "-1" cannot wrap round to an endless run.
constexpr std::uint64_t max_frames = 1'000'000'000;
// Iterations count from 0, so the longest run, 1,000,000,000 iterations, ends with number
// 999,999,999, the highest that --dump, --dump-window or --frame can name.
constexpr std::uint64_t max_iteration = max_frames - 1;
// The largest value a std::uint16_t holds, so the cast in take_seed loses nothing.
constexpr std::uint64_t max_seed = 65'535;
constexpr std::uint64_t max_threads = 256;

// False after a message on standard error.
bool take_number(const std::string& option, const std::string& text, std::uint64_t max, std::uint64_t& value) {
    // The value is written only once the text has passed, so a refused option leaves the caller's
    // variable as it was.
    const auto parsed = parse_number(text, max);
    if (!parsed) {
        std::cerr << "quoravel: " << option << ": expected a whole number from 0 to " << max << ", got \""
                  << text << "\"\n";
        return false;
    }
    value = *parsed;
    return true;
}

// The seed stays empty unless a number was accepted, which keeps "no seed given" apart from a seed
// of 0.
bool take_seed(const std::string& text, std::optional<std::uint16_t>& seed) {
    std::uint64_t value = 0;
    if (!take_number("--seed", text, max_seed, value)) return false;
    seed = static_cast<std::uint16_t>(value);
    return true;
}

// A number option of the start settings, 0 to count - 1.
template <class Setting>
bool take_setting(const std::string& option, const std::string& text, int count, Setting& setting) {
    // The highest number taken is count - 1: with a count of 4, 3 passes and 4 is refused. The
    // count must be at least 1, since 0 - 1 cast to 64 unsigned bits would become the largest
    // limit there is and let numbers without a matching setting reach the cast.
    std::uint64_t value = 0;
    if (!take_number(option, text, static_cast<std::uint64_t>(count - 1), value)) return false;
    setting = static_cast<Setting>(value);
    return true;
}

// A word option of the start settings: the first word stands for value 0, the second for 1.
bool take_choice(const std::string& option, const std::string& text, const char* first, const char* second,
                 std::uint8_t& setting) {
    // The comparison is exact, so "Stripes" or "stripe" is refused instead of being taken for the
    // nearest word.
    if (text != first && text != second) {
        std::cerr << "quoravel: " << option << ": expected " << first << " or " << second << ", got \"" << text
                  << "\"\n";
        return false;
    }
    // Only the two words get this far, so whatever is not the first must be the second.
    setting = text == first ? 0 : 1;
    return true;
}

// "0,5,299": iteration numbers separated by commas.
std::optional<std::set<std::uint64_t>> parse_iteration_list(std::string_view text) {
    // A set sorts the numbers and drops repeats: "5,0,5" gives 0 and 5.
    std::set<std::uint64_t> iterations;
    while (true) {
        const auto comma = text.find(',');
        // Without a comma left, find gives npos and substr takes the whole rest, so the last item
        // needs no case of its own. For "0,5,299" the pieces are "0", "5" and "299"; a comma at
        // the end leaves an empty last piece, which goes through parse_number like the others.
        const auto value = parse_number(text.substr(0, comma), max_iteration);
        // One bad item refuses the whole list; the numbers gathered before it are dropped.
        if (!value) return std::nullopt;
        iterations.insert(*value);
        if (comma == std::string_view::npos) return iterations;
        // The comma was found inside the text, so comma + 1 is at most its length and the view
        // cannot be cut past its end.
        text.remove_prefix(comma + 1);
    }
}

// Fills the set from the option's text; false after a message on standard error.
bool take_iteration_list(const std::string& option, const std::string& text, std::set<std::uint64_t>& iterations) {
    // An option that was not given arrives as empty text, so callers need not ask whether it was
    // present; the set is left untouched.
    if (text.empty()) return true;
    auto parsed = parse_iteration_list(text);
    if (!parsed) {
        std::cerr << "quoravel: " << option << ": expected iteration numbers from 0 to " << max_iteration
                  << " separated by commas, got \"" << text << "\"\n";
        return false;
    }
    iterations = std::move(*parsed);
    return true;
}

// The build names the version once, in the project's CMake file.
constexpr const char* version_text = "quoravel (Quoravel SSE2) " QUORAVEL_VERSION;

// One usage block in place of the parser's generated "[OPTIONS] [MODEL]" line.
class UsageFormatter final : public CLI::Formatter {
public:
    // The app and name arguments are ignored, so the help of a subcommand opens with this same
    // block.
    std::string make_usage(const CLI::App* /*app*/, std::string /*name*/) const override {
        return "Usage:\n"
               "  quoravel [--seed N] [--fps] [--overlay] [--threads N] [start settings] [MODEL]\n"
               "                                               in a window\n"
               "  quoravel --headless [options] MODEL          without a display\n"
               "  quoravel sheet [--frame N] [--out FILE.png] [--seed N] MODEL\n"
               "                                               all modes in one PNG\n"
               "  quoravel bench [options] MODEL...            time every mode (bench --help)\n"
               "  quoravel info [--json] MODEL...              what each file holds, as read\n"
               "  quoravel convert [--normalised] IN OUT       the mesh of IN written as OUT\n"
               "  quoravel --help | --version\n";
    }
};

// "   0  Nodes of object": one line per mode, from the mode table.
std::string mode_table() {
    std::string lines;
    for (int mode = 0; mode < render_mode_count; ++mode) {
        // Numbers are right-aligned in four columns: 7 gets three blanks before it, 12 gets two.
        // The subtraction is unsigned, so a mode number must not exceed four digits.
        const std::string number = std::to_string(mode);
        lines += std::string(4 - number.size(), ' ') + number + "  " + trimmed_mode_name(static_cast<RenderMode>(mode)) + "\n";
    }
    return lines;
}

// The number of modes comes from the mode table; scripts/render-mode-count.sh reads it here.
std::string help_footer() {
    // Only the mode count, the mode table and the initial mode are filled in from the program's
    // constants; the keys, formats and exit codes are fixed text that has to be changed by hand
    // along with the behaviour it describes.
    return "Keys in the window:\n"
           "  SPACE             next render mode (" + std::to_string(render_mode_count) +
           " modes, the name is shown at the top)\n"
           "  TAB               three new random lights\n"
           "  F1                trail effect on or off\n"
           "  F2                next object: the file, logo, tetrahedron, lathe, tube\n"
           "  F3, keypad +      zoom in\n"
           "  F4, keypad -      zoom out\n"
           "  F5                next texture projection\n"
           "  F6                bump height field: random noise or the texture's grey\n"
           "  F7                texture: stripes or the logo wireframe\n"
           "  F8                export the mesh as object.asc and object.3ds\n"
           "  F9                save the window as quoravel-NNNN.png\n"
           "  ESC               quit\n"
           "  mouse             with the lathe or tube (F2 three or four times), drag the\n"
           "                    markers of the profile editor with the left button\n"
           "\n"
           "Render modes, by the number that --mode and bench --modes take:\n" + mode_table() +
           "\n"
           "Start settings (window and headless runs): --mode, --object, --projection,\n"
           "--texture, --height and --trail start the run in the state that SPACE, F2, F5,\n"
           "F7, F6 and F1 would reach from the initial one (mode " +
           std::to_string(static_cast<int>(initial_render_mode)) +
           ", the file, projection 0,\nstripes, noise, no trail); the keys are pressed at start-up, in that order.\n"
           "\n"
           "Models: .3ds and .asc files, and where the build has assimp the formats it reads\n"
           "(OBJ, PLY, STL, glTF 2.0, COLLADA, OFF, FBX and more; by extension, any case).\n"
           "A file in which the reader finds no vertex is a read failure; standard error\n"
           "says which file and why, and where a reader stopped early or left part out.\n"
           "\n"
           "info: for each MODEL the reader, the objects read and skipped, the vertices and\n"
           "faces, the bounding box before normalisation and every place the reader stopped\n"
           "or cut with its reason; --json for one JSON array. Exit 1 if any cannot be read.\n"
           "convert: the mesh as loaded (before normalisation, or after with --normalised)\n"
           "written as .3ds or .asc (the same bytes as F8 writes), or as .obj, .ply, .stl,\n"
           ".gltf or .glb through assimp; OUT is replaced whole, and OUT naming IN is refused.\n"
           "\n"
           "Headless: the same start-up and main loop into memory, for --frames iterations;\n"
           "the --keys events are queued before the first frame, one taken per iteration.\n"
           "Exit codes: 0 success, 1 failure (a model that cannot be read, no window, a dump\n"
           "that cannot be written), 2 a command line it cannot use.\n";
}

// CLI11 calls this from app.exit for a mistake and prints the result on standard error; --help and
// --version do not pass through it. The prefix matches the messages of the take_ functions.
std::string failure_text(const CLI::App* /*app*/, const CLI::Error& error) {
    return std::string("quoravel: ") + error.what() + "\nRun quoravel --help for the options and keys.\n";
}

}  // namespace

// The variant holds a RunOptions when the program should go on, and an int when it should end with
// that code, 0 included.
std::variant<RunOptions, int> parse_command_line(int argc, const char* const* argv) {
    RunOptions options;
    CLI::App app{"Quoravel SSE2: a software 3D rendering test bench.", "quoravel"};
    app.formatter(std::make_shared<UsageFormatter>());
    // One command line on every platform: on Windows CLI11 would otherwise take "/x" for an
    // option, and with it every absolute path that Wine passes on from a Linux shell.
    app.allow_windows_style_options(false);
    // CLI11 copies the formatter, footer, failure message and Windows-style setting into a
    // subcommand when it is created, so they have to be set before the add_subcommand calls below.
    app.footer(help_footer());
    app.failure_message(failure_text);
    app.set_version_flag("--version", version_text, "print the version and exit");

    // CLI11 keeps references to these variables and writes them during app.parse, so they must
    // live until then. Numbers are bound as strings to keep CLI11's own conversion, with its wider
    // idea of a number, out of the way.
    std::string model;
    std::string seed;
    std::string threads;
    std::string frames;
    std::string keys;
    std::string dump_frames;
    std::string dump_windows;
    std::string out_dir = ".";
    std::string mode;
    std::string object;
    std::string projection;
    std::string texture;
    std::string height;

    // MODEL is not marked required because a windowed run may do without it; the headless case is
    // checked after parsing.
    app.add_option("MODEL", model, "3DS or ASC mesh file; without it the file dialog asks");
    // The returned pointer is kept because the string alone cannot say whether the option was
    // given; dereferenced after parsing, it is true when it was.
    auto* seed_option =
        app.add_option("--seed", seed, "fixed random seed (0 to 65535) instead of the time-stamp counter")->type_name("N");
    // Declared ahead of the options that name it in needs or excludes, which take this pointer.
    // Flags have no text to check, so they are bound straight to the options.
    auto* headless = app.add_flag("--headless", options.headless, "run without a window, into memory");
    app.add_flag("--fps", options.fps,
                 "print the mode name, frames per second and milliseconds per frame once a second")
        ->excludes(headless);
    app.add_flag("--overlay", options.overlay,
                 "show beside the mode name this mode's drawing and presenting ms (the means since the mode "
                 "last changed) and the object, projection, texture, height source, trail and threads");
    auto* threads_option =
        app.add_option("--threads", threads,
                       "threads drawing bands of the view's rows (0 one per CPU it may run on, default 1); the "
                       "frames are the same for every count")
            ->type_name("N");
    auto* mode_option =
        app.add_option("--mode", mode, "start in render mode N (0 to " + std::to_string(render_mode_count - 1) +
                                           ", listed below)")->type_name("N");
    auto* object_option =
        app.add_option("--object", object, "start with object N (0 to 4): the file, logo, tetrahedron, lathe, tube")
            ->type_name("N");
    auto* projection_option =
        app.add_option("--projection", projection, "start with texture projection N (0 to 3)")->type_name("N");
    auto* texture_option =
        app.add_option("--texture", texture, "start with the texture stripes or logo")->type_name("stripes|logo");
    auto* height_option =
        app.add_option("--height", height, "start with bump heights from noise or the texture's grey")
            ->type_name("noise|texture");
    app.add_flag("--trail", options.start.trail, "start with the trail effect on");
    // With needs, giving this option without --headless is an error rather than a setting that is
    // silently ignored.
    auto* frames_option =
        app.add_option("--frames", frames, "main-loop iterations (0 to 1000000000, default 1)")->type_name("N")->needs(headless);
    app.add_option("--keys", keys, "input events queued before the first frame, e.g. \"SPACE wait F2 ESC\"")
        ->needs(headless);
    app.add_option("--dump", dump_frames, "iterations whose color buffer is written to OUT/frame-NNNN.bgra")
        ->needs(headless);
    app.add_option("--dump-window", dump_windows, "iterations whose client area is saved as OUT/window-NNNN.png")
        ->needs(headless);
    app.add_flag("--dump-panel", options.dump_panel,
                 "with each --dump iteration also write the editor panel to OUT/panel-NNNN.bgra")
        ->needs(headless);
    app.add_flag("--stats", options.stats, "print vertex_count and face_count after start-up and each F2")
        ->needs(headless);
    app.add_option("--out", out_dir, "folder for the dumped files (default .)")->needs(headless);

    // A subcommand of its own, so that its MODEL, --seed and --out need no --headless.
    std::string sheet_model;
    std::string sheet_seed;
    std::string sheet_frame;
    std::string sheet_out = "sheet.png";
    // The sheet has its own strings for the seed and output, and its branch after parsing reads
    // only those, so the "." default of the main --out never stands in for the PNG name.
    auto* sheet = app.add_subcommand("sheet", "save the window pictures of all " + std::to_string(render_mode_count) +
                                                  " render modes at one frame as one PNG grid");
    sheet->add_option("MODEL", sheet_model, "3DS or ASC mesh file")->required();
    auto* sheet_frame_option =
        sheet->add_option("--frame", sheet_frame, "the iteration pictured in every mode (default 0)")->type_name("N");
    sheet->add_option("--out", sheet_out, "the PNG file written (default sheet.png)")->type_name("FILE.png");
    auto* sheet_seed_option =
        sheet->add_option("--seed", sheet_seed, "fixed random seed (0 to 65535) for every cell")->type_name("N");

    // A vector lets one MODEL argument collect several paths, while required demands at least one.
    std::vector<std::string> info_models;
    auto* info = app.add_subcommand("info", "print what each model file holds, as the program reads it");
    info->add_option("MODEL", info_models, "model files")->required();
    info->add_flag("--json", options.json, "one JSON array instead of text");

    std::string convert_in;
    std::string convert_out;
    auto* convert = app.add_subcommand("convert", "write the mesh of a model file in another format");
    convert->add_option("IN", convert_in, "model file read")->required();
    convert->add_option("OUT", convert_out, "file written: .3ds, .asc, .obj, .ply, .stl, .gltf or .glb")->required();
    convert->add_flag("--normalised", options.normalised, "the mesh centred and scaled as the window shows it");

    try {
        // CLI11 also leaves parse by an exception for --help and --version; app.exit prints their
        // text and returns 0, which is how they are told from mistakes.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // The parser's own codes differ by kind of mistake; every mistake is a usage error here.
        return app.exit(error) == 0 ? 0 : usage_error;
    }

    // A subcommand compares as true when it was on the command line. Each of the three branches
    // returns, so the checks further down, such as the one on --headless, concern plain runs only.
    if (*sheet) {
        options.sheet = true;
        options.model_path = sheet_model;
        options.sheet_out = sheet_out;
        if (*sheet_seed_option && !take_seed(sheet_seed, options.seed)) return usage_error;
        // --frame names an iteration and --frames counts them, so the limit here is one lower than
        // for --frames.
        if (*sheet_frame_option && !take_number("--frame", sheet_frame, max_iteration, options.sheet_frame)) {
            return usage_error;
        }
        return options;
    }
    if (*info) {
        options.info = true;
        options.info_models = std::move(info_models);
        return options;
    }
    if (*convert) {
        options.convert = true;
        // Both paths are passed on as typed; nothing is opened and no extension is looked at here.
        options.convert_in = convert_in;
        options.convert_out = convert_out;
        return options;
    }
    // The path stays unset without a MODEL, and an empty argument counts as none; the headless
    // check below relies on this.
    if (!model.empty()) options.model_path = model;
    if (*seed_option && !take_seed(seed, options.seed)) return usage_error;
    if (*frames_option && !take_number("--frames", frames, max_frames, options.frames)) return usage_error;
    // The || chain stops at the first refused value, so the user gets one message and later
    // settings are not looked at.
    if ((*mode_option && !take_setting("--mode", mode, render_mode_count, options.start.mode)) ||
        (*object_option && !take_setting("--object", object, object_source_count, options.start.object)) ||
        (*projection_option &&
         !take_setting("--projection", projection, texture_projection_count, options.start.projection)) ||
        (*texture_option && !take_choice("--texture", texture, "stripes", "logo", options.start.texture)) ||
        (*height_option && !take_choice("--height", height, "noise", "texture", options.start.height_source))) {
        return usage_error;
    }
    if (*threads_option) {
        std::uint64_t count = 0;
        if (!take_number("--threads", threads, max_threads, count)) return usage_error;
        // The limit of 256 makes the narrowing lossless; 0 is stored as it is, not turned into a
        // CPU count here.
        options.threads = static_cast<std::uint32_t>(count);
    }
    if (!take_iteration_list("--dump", dump_frames, options.dump_frames) ||
        !take_iteration_list("--dump-window", dump_windows, options.dump_windows)) {
        return usage_error;
    }
    options.out_dir = out_dir;
    // The text is parsed even when --keys was not given. A mistake comes back as a non-empty error
    // string, and the events are moved out only after that has been ruled out.
    InputParse input = parse_input_tokens({keys});
    if (!input.error.empty()) {
        std::cerr << "quoravel: --keys: " << input.error << "\n";
        return usage_error;
    }
    options.keys = std::move(input.input);
    // This comes last, so a bad option value is reported before a missing MODEL.
    if (options.headless && !options.model_path) {
        std::cerr << "quoravel: --headless needs a MODEL path (there is no file dialog without a window)\n"
                  << "Run quoravel --help for the options and keys.\n";
        return usage_error;
    }
    return options;
}
