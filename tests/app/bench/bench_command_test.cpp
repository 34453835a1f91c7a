// `quoravel bench` run end to end on the sample model for a few frames: the table, the CSV, the
// JSON and the chart it writes, the peer run beside it, and the command lines it refuses.
// No figure is judged: only that every output holds every model and mode it was asked for.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/bench/bench_columns.h"
#include "pipeline/render_modes.h"
#include "support/case_names.h"
#include "support/child_program.h"
#include "support/file_contents.h"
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

    // The table: a line naming the frames, the header, one row per mode in mode order.
    const auto table = lines_of(run.out);
    ASSERT_EQ(table.size(), 2u + render_mode_count) << run.out;
    EXPECT_EQ(table[0].rfind("Frames 0 to 1 ", 0), 0u) << table[0];
    for (const char* column : {"mode", "model", "triangles", "clear ms", "vertex ms", "faces ms", "present ms",
                               "total ms"}) {
        EXPECT_NE(table[1].find(column), std::string::npos) << column;
    }
    for (int mode = 0; mode < render_mode_count; ++mode) {
        const std::string& row = table[2 + mode];
        EXPECT_EQ(row.rfind(std::to_string(mode) + " " + trimmed_mode_name(static_cast<RenderMode>(mode)), 0), 0u)
            << row;
        EXPECT_NE(row.find("torus_knot.3ds"), std::string::npos) << row;
        EXPECT_NE(row.find(" 6144 "), std::string::npos) << row;
        // Each figure as median / minimum and the rounds' spread.
        EXPECT_TRUE(std::regex_search(row, std::regex(R"([0-9.]+ / [0-9.]+ [0-9]+%)"))) << row;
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
    EXPECT_EQ(count_of(svg, "<rect x="), 4u + 4u * render_mode_count);  // the legend, then the bars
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
        EXPECT_GT(row["ratio_peer_1"].get<double>(), 0.0);
    }
    // Both thread counts of the peer show their progress too.
    EXPECT_NE(run.err.find("peer, 1 thread: torus_knot.3ds"), std::string::npos) << run.err;
}

TEST(BenchCommand, PeerWithoutAVertexToCheckPrintsNoRatiosAndFails) {
    if (!QUORAVEL_PEER_BUILT) GTEST_SKIP() << "built without OSMesa";
    ScratchFolder folder;
    // A file in which the reader finds no vertex runs as an empty mesh: nothing the peer draws
    // can be compared with our pixels.
    std::ofstream(folder.path() / "empty.asc") << "Named object: \"nothing\"\n";
    const ChildProgramRun run =
        run_child_program(program, {"bench", "--peer", "--frames", "1", "--modes", "1", "empty.asc"}, folder.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("the peer does not draw our frame, so no ratios are printed"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("no vertex inside the view"), std::string::npos) << run.err;
    // Our own figures still stand.
    EXPECT_NE(run.out.find("1 Flat Shading"), std::string::npos) << run.out;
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

TEST(BenchCommand, AnOutputFileThatCannotBeWrittenFailsTheRunAfterTheTable) {
    ScratchFolder folder;
    const ChildProgramRun run = run_child_program(
        program, {"bench", "--frames", "1", "--modes", "1", "--csv", "no/such/folder/bench.csv", sample_model},
        folder.path());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("cannot write no/such/folder/bench.csv"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("1 Flat Shading"), std::string::npos) << run.out;
}

}  // namespace
