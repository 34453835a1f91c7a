// `quoravel bench` run end to end on the sample model for a few frames: the table, the CSV, the
// JSON and the chart it writes, the peer run beside it, and the command lines it refuses.
// No figure is judged: only that every output holds every model and mode it was asked for.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <png.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/bench/bench_chart.h"
#include "app/bench/bench_columns.h"
#include "app/bench/bench_progress.h"
#include "pipeline/render_modes.h"
#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/restricted_affinity.h"
#include "support/scratch_folder.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::string sample_model = std::string(QUORAVEL_SOURCE_DIR) + "/samples/torus_knot.3ds";
constexpr unsigned sample_triangles = 6144;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(BenchCommand, EveryModeOfTheSampleModelGoesToTheTableCsvJsonAndChart) {
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program, {"bench", "--frames", "2", "--csv", "bench.csv", "--json", "bench.json", "--chart", "bench.svg",
                  sample_model},
        folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;

    // The table: a line naming the frames, one for each yardstick, the header, one row per mode
    // in mode order.
    const auto table = lines_of(run.out);
    ASSERT_EQ(table.size(), 4u + render_mode_count) << run.out;
    EXPECT_EQ(table[0].rfind("Frames 0 to 1 ", 0), 0u) << table[0];
    EXPECT_EQ(table[1].rfind("Yardstick: ", 0), 0u) << table[1];
    EXPECT_EQ(table[2].rfind("Compute: ", 0), 0u) << table[2];
    for (const char* column : {"mode", "model", "triangles", "clear ms", "vertex ms", "faces ms", "present ms",
                               "total ms", "yardstick ms", "compute ms"}) {
        EXPECT_NE(table[3].find(column), std::string::npos) << column;
    }
    for (int mode = 0; mode < render_mode_count; ++mode) {
        const std::string& row = table[4 + mode];
        EXPECT_EQ(row.rfind(std::to_string(mode) + " " + trimmed_mode_name(static_cast<RenderMode>(mode)), 0), 0u)
            << row;
        EXPECT_NE(row.find("torus_knot.3ds"), std::string::npos) << row;
        EXPECT_NE(row.find(" 6144 "), std::string::npos) << row;
        // Each figure as median / minimum and the rounds' spread.
        const std::size_t slash = row.find(" / ");
        const std::size_t percent = row.find('%', slash);
        ASSERT_NE(percent, std::string::npos) << row;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row[percent - 1]))) << row;
        EXPECT_EQ(row.find(' ', slash + 3), row.rfind(' ', percent)) << row;
    }

    // The CSV: a header and one line per mode, every line with as many fields as the header.
    const auto csv = lines_of(file_contents(folder.path() / "bench.csv"));
    ASSERT_EQ(csv.size(), 1u + render_mode_count);
    EXPECT_EQ(csv[0].rfind("model,triangles,mode,mode_name,frames,threads,clear_median_ms,clear_min_ms,clear_max_ms,", 0), 0u);
    for (const std::string& line : csv) EXPECT_EQ(count_of(line, ","), count_of(csv[0], ",")) << line;
    EXPECT_EQ(csv[1].rfind(sample_model + ",6144,0,Nodes of object,2,1,", 0), 0u) << csv[1];

    // The JSON: the run's settings and a row per mode with every stage's median and minimum.
    const auto json = nlohmann::json::parse(file_contents(folder.path() / "bench.json"));
    EXPECT_EQ(json["frames"], 2);
    EXPECT_EQ(json["threads"], 1);
    EXPECT_FALSE(json.contains("peer"));
    // The context: what the figures were measured on and with.
    const auto& context = json["context"];
    EXPECT_EQ(context["program"], "quoravel");
    EXPECT_EQ(context["version"], "1.0");  // as --version names it
    for (const char* text : {"build_type", "compiler", "processor"}) {
        EXPECT_FALSE(context[text].get<std::string>().empty()) << text;
    }
    EXPECT_GE(context["logical_cpus"].get<int>(), context["affinity_cpus"].get<int>());
    EXPECT_GE(context["affinity_cpus"].get<int>(), 1);
    const std::string date = context["date"];
    EXPECT_EQ(date.size(), 20u) << date;  // 2024-05-01T12:34:56Z
    EXPECT_EQ(date.substr(4, 1) + date.substr(7, 1) + date.substr(10, 1) + date.substr(19), "--TZ") << date;
    EXPECT_EQ(context["seed"], 1);
    EXPECT_EQ(context["frames"], 2);
    EXPECT_EQ(context["rounds"], 5);
    EXPECT_EQ(context["threads"], 1);
    ASSERT_EQ(json["rows"].size(), static_cast<std::size_t>(render_mode_count));
    for (int mode = 0; mode < render_mode_count; ++mode) {
        const auto& row = json["rows"][mode];
        EXPECT_EQ(row["mode"], mode);
        EXPECT_EQ(row["model"], sample_model);
        EXPECT_EQ(row["triangles"], sample_triangles);
        for (const StageColumn& column : stage_columns) {
            ASSERT_TRUE(row.contains(column.name)) << column.name;
            EXPECT_LE(row[column.name]["min_ms"].get<double>(), row[column.name]["median_ms"].get<double>());
            EXPECT_LE(row[column.name]["median_ms"].get<double>(), row[column.name]["max_ms"].get<double>());
        }
    }

    // The chart: an SVG document with the model's panel and four stacked stages a mode.
    const std::string svg = file_contents(folder.path() / "bench.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(svg.find("torus_knot.3ds, 6144 triangles"), std::string::npos);
    EXPECT_EQ(count_of(svg, ": faces "), static_cast<std::size_t>(render_mode_count));  // a bar's stage
    // The modes named on the axis by number and name.
    for (int mode = 0; mode < render_mode_count; ++mode) {
        const std::string label = std::to_string(mode) + " " + trimmed_mode_name(static_cast<RenderMode>(mode));
        EXPECT_NE(svg.find(">" + label + "</text>"), std::string::npos) << label;
    }
    EXPECT_NE(svg.find("</svg>"), std::string::npos);

    // Progress on standard error, one line a step when it is not a terminal.
    EXPECT_NE(run.err.find("quoravel bench: torus_knot.3ds (1 of 1), mode 13 "), std::string::npos) << run.err;
}

TEST(BenchCommand, ModelsAndModesKeepTheOrderOfTheCommandLineAndTheThreadsAreNamed) {
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program,
        {"bench", "--frames", "1", "--threads", "3", "--modes", "9,2", "--json", "bench.json", sample_model,
         sample_model},
        folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find(", 3 threads\n"), std::string::npos) << run.out;
    const auto json = nlohmann::json::parse(file_contents(folder.path() / "bench.json"));
    EXPECT_EQ(json["threads"], 3);
    const auto& rows = json["rows"];
    ASSERT_EQ(rows.size(), 4u);
    const int expected_modes[] = {9, 2, 9, 2};
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["mode"], expected_modes[i]) << i;
}

TEST(BenchChart, TicksStepByOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double highest;
        double step;
    };
    for (const Case c : {Case{3.3, 1}, Case{6.59, 2}, Case{0.42, 0.1}, Case{12, 2}, Case{150, 50}, Case{6, 1},
                         Case{0.0071, 0.002}}) {
        EXPECT_DOUBLE_EQ(tick_step(c.highest, 6), c.step) << c.highest;
    }
}

TEST(BenchChart, AFileEndingInPngIsAnImageInTheStagesColours) {
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program, {"bench", "--frames", "1", "--modes", "1,8", "--chart", "chart.PNG", sample_model}, folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    const std::string path = (folder.path() / "chart.PNG").string();
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    // The legend, one panel: its title, two bars and the tick labels.
    EXPECT_EQ(image.width, 878u);
    EXPECT_EQ(image.height, 32u + 28u + 2u * 20u + 40u);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    for (const std::uint32_t stage : {0x8DA0CBu, 0x66C2A5u, 0xFC8D62u, 0xE78AC3u}) {
        EXPECT_TRUE(colours.contains(stage)) << std::hex << stage;
    }
}

TEST(BenchCommand, ZeroThreadsAreAsManyAsTheCpusOfTheAffinity) {
    ScratchFolder folder;
    const RestrictedAffinity two_cpus(2);
    ASSERT_TRUE(two_cpus.applied());
    const ChildProgramRun run = run_child_program(
        program, {"bench", "--frames", "1", "--threads", "0", "--modes", "1", "--json", "bench.json", sample_model},
        folder.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto json = nlohmann::json::parse(file_contents(folder.path() / "bench.json"));
    EXPECT_EQ(json["threads"], two_cpus.count());
    EXPECT_EQ(json["context"]["affinity_cpus"], two_cpus.count());
}

TEST(BenchProgressLine, EndsWithTheTimeLeftAndFitsTheTerminal) {
    EXPECT_EQ(progress_line("knot.3ds (1 of 1), mode 2", std::nullopt, 0), "quoravel bench: knot.3ds (1 of 1), mode 2");
    EXPECT_EQ(progress_line("mode 2", 42.2, 0), "quoravel bench: mode 2, about 43 s left");
    EXPECT_EQ(progress_line("mode 2", 125.0, 0), "quoravel bench: mode 2, about 2 min 5 s left");
    // One column short of the width, so that the cursor never wraps to the next line.
    // The text gives way before the estimate.
    const std::string line = progress_line(std::string(100, 'x'), 10.0, 80);
    EXPECT_EQ(line, "quoravel bench: " + std::string(79 - 16 - 17, 'x') + ", about 10 s left");
    EXPECT_EQ(progress_line("mode 2", std::nullopt, 80), "quoravel bench: mode 2");
}

TEST(BenchCommand, PeerRunGivesRatiosOrSaysWhatToInstall) {
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program, {"bench", "--peer", "--frames", "2", "--modes", "1,9", "--json", "bench.json", sample_model},
        folder.path());
    if (!QUORAVEL_PEER_BUILT) {
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_NE(run.err.find("libosmesa6-dev"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
        return;
    }
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("Peer: llvmpipe"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold="
                           "1073741824"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("ratio 1"), std::string::npos) << run.out;
    const auto json = nlohmann::json::parse(file_contents(folder.path() / "bench.json"));
    EXPECT_GE(json["peer"]["all_threads"].get<int>(), 1);
    ASSERT_EQ(json["rows"].size(), 2u);
    for (const auto& row : json["rows"]) {
        for (const char* figure : {"peer_1", "peer_all"}) {
            ASSERT_TRUE(row.contains(figure)) << figure;
            EXPECT_GT(row[figure]["median_ms"].get<double>(), 0.0);
        }
        // The ratio by median lies within the spread of the rounds' ratios.
        for (const char* ratio : {"ratio_peer_1", "ratio_peer_all"}) {
            const double median = row[ratio].get<double>();
            const auto& rounds = row[std::string(ratio) + "_rounds"];
            EXPECT_GT(rounds["low"].get<double>(), 0.0) << ratio;
            EXPECT_LE(rounds["low"].get<double>(), median) << ratio;
            EXPECT_GE(rounds["high"].get<double>(), median) << ratio;
        }
    }
    // The table gives the spread beside each ratio, as "0.357 (0.236-0.541)".
    EXPECT_NE(run.out.find("lowest-highest of the rounds"), std::string::npos) << run.out;
    EXPECT_EQ(count_of(run.out, ")  "), 2u) << run.out;  // the first ratio column of both rows
    EXPECT_NE(run.out.find("its rounds taken in turn with ours"), std::string::npos) << run.out;
}

TEST(BenchCommand, PeerWithAModelWithoutAVertexFailsAsAReadFailureAndPrintsNoRatios) {
    if (!QUORAVEL_PEER_BUILT) GTEST_SKIP() << "built without OSMesa";
    ScratchFolder folder;
    // A file in which the reader finds no vertex is a read failure, for the peer's run as for ours:
    // there is no frame to time or compare.
    std::ofstream(folder.path() / "empty.asc") << "Named object: \"nothing\"\n";
    const ChildProgramRun run =
        run_child_program(program, {"bench", "--peer", "--frames", "1", "--modes", "1", "empty.asc"}, folder.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("empty.asc holds no mesh"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("ratio"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Peer:"), std::string::npos) << run.out;
}

struct RefusedCase {
    const char* what;
    std::vector<std::string> arguments;
    int exit_code;
};

class BenchRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(BenchRefuses, WithTheExitCodeAndAMessageAndWritesNothing) {
    ScratchFolder folder;
    std::vector<std::string> arguments = {"bench"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ChildProgramRun run = run_child_program(program, arguments, folder.path());
    EXPECT_EQ(run.exit_code, GetParam().exit_code) << run.err;
    EXPECT_NE(run.err.find("quoravel"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, BenchRefuses,
    testing::Values(RefusedCase{"no model", {"--frames", "2"}, 2},
                    RefusedCase{"a mode past the last", {"--modes", "14", sample_model}, 2},
                    RefusedCase{"a mode twice", {"--modes", "1,1", sample_model}, 2},
                    RefusedCase{"an empty mode list item", {"--modes", "1,", sample_model}, 2},
                    RefusedCase{"no frames", {"--frames", "0", sample_model}, 2},
                    RefusedCase{"a negative frame count", {"--frames", "-1", sample_model}, 2},
                    RefusedCase{"a thread count that is not a number", {"--threads", "two", sample_model}, 2},
                    RefusedCase{"an option it does not know", {"--fast", sample_model}, 2},
                    RefusedCase{"a model that cannot be read", {"--frames", "1", "missing.3ds"}, 1}),
    CaseNameFromWhat{});

// A folder in the way of the file shows only when the file is written (a missing folder is
// refused before the timing, with the other checks of the outputs).
TEST(BenchCommand, AnOutputFileThatCannotBeWrittenFailsTheRunAfterTheTable) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path() / "bench.csv");
    const ChildProgramRun run = run_child_program(
        program, {"bench", "--frames", "1", "--modes", "1", "--csv", "bench.csv", sample_model}, folder.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("cannot write bench.csv"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("1 Flat Shading"), std::string::npos) << run.out;
}

}  // namespace
