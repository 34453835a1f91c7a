// F8 in a headless run: the current mesh exported as object.asc and object.3ds into the
// program's current folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "app/window_proc.h"
#include "model/model_writers.h"
#include "model/read_3ds.h"
#include "model/read_asc.h"
#include "platform/headless/headless_platform.h"
#include "scene/scene_store.h"
#include "support/child_program.h"
#include "support/file_contents.h"
#include "support/scratch_folder.h"
#include "support/calling_thread.h"

namespace {

const std::filesystem::path program = QUORAVEL_BINARY;
const std::filesystem::path sample_model = std::filesystem::path(QUORAVEL_SOURCE_DIR) / "samples/torus_knot.3ds";

// Both files are held as raw bytes in strings, so comparing them later is a byte-for-byte check.
struct ExportedFiles {
    std::string asc;
    std::string three_ds;
};

// The defaulted == lets EXPECT_EQ compare both counts in one check, and the << below makes a
// failure print them in words.
struct MeshCounts {
    std::uint16_t vertices;
    std::uint16_t faces;
    bool operator==(const MeshCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MeshCounts& counts) {
    return out << counts.vertices << " vertices, " << counts.faces << " faces";
}

using Reader = ReadReport (*)(std::span<const std::uint8_t>, SceneStore&);

// Parses exported bytes into a new store, so the counts come from this file alone. The reader's
// report is dropped: callers judge the export by its counts. The reader passed in must fit the
// format of the bytes.
MeshCounts read_back(const std::string& bytes, Reader reader) {
    auto store = make_scene_store();
    reader({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, *store);
    return {store->vertex_count, store->face_count};
}

// The files the program must write: start-up and the same F2 presses in this process.
ExportedFiles exported_in_process(int f2_presses) {
    auto store = make_scene_store();
    HeadlessPlatform platform;
    // EXPECT is used because the ASSERT macros return without a value, which this non-void
    // function can't do.
    EXPECT_EQ(start_up(*store, platform, sample_model.string(), calling_thread()), StartUpOutcome::ready);
    for (int i = 0; i < f2_presses; ++i) {
        window_proc(*store, platform, calling_thread(),
                    Message{.kind = MessageKind::key_down, .key = vk_f2});
    }
    // Both formats are built from the one store after the last key press, so they describe the
    // same object.
    const std::vector<std::uint8_t> three_ds = build_3ds_file(*store);
    return {build_asc_text(*store), std::string(three_ds.begin(), three_ds.end())};
}

// A headless run in the folder with F2 pressed f2_presses times and then F8. One message is
// handled per iteration, so the run has one iteration per key.
ExportedFiles export_with_f8(const std::filesystem::path& folder, int f2_presses) {
    // Each press adds its own trailing space, so F8 can be appended directly: one press gives "F2
    // F8" and --frames 2, no presses give "F8" and --frames 1.
    std::string keys;
    for (int i = 0; i < f2_presses; ++i) keys += "F2 ";
    const ChildProgramRun run = run_child_program(program,
                                       {"--headless", "--frames", std::to_string(f2_presses + 1), "--keys",
                                        keys + "F8", sample_model.string()},
                                       folder);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The expected message is built from the resolved path, so the check still holds when the
    // scratch folder is reached through a symbolic link.
    const std::filesystem::path where = std::filesystem::canonical(folder);
    EXPECT_EQ(run.out, "quoravel: wrote " + (where / "object.asc").string() + " and " +
                           (where / "object.3ds").string() + "\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "object.asc"));
    EXPECT_TRUE(std::filesystem::exists(folder / "object.3ds"));
    return {file_contents(folder / "object.asc"), file_contents(folder / "object.3ds")};
}

TEST(HeadlessExport, F8WritesTheCurrentObjectIntoTheCurrentFolder) {
    struct Case {
        const char* object;
        int f2_presses;
        MeshCounts counts;
    };
    // No F2 press leaves the sample loaded at start-up; one press moves on to the logo.
    const Case cases[] = {{"sample model", 0, {3072, 6144}}, {"logo", 1, {76, 108}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        ScratchFolder folder;
        const ExportedFiles files = export_with_f8(folder.path(), c.f2_presses);
        // Reading back shows that the files can be parsed and hold the right object; the
        // comparisons below then tie each byte to the in-process writers.
        EXPECT_EQ(read_back(files.three_ds, read_3ds), c.counts);
        EXPECT_EQ(read_back(files.asc, read_asc), c.counts);

        const ExportedFiles expected = exported_in_process(c.f2_presses);
        // EXPECT_TRUE on == keeps a mismatch from printing two whole files into the test log.
        EXPECT_TRUE(files.three_ds == expected.three_ds);
        EXPECT_TRUE(files.asc == expected.asc);
    }
}

TEST(HeadlessExport, ASecondRunReplacesTheFilesWithIdenticalOnes) {
    ScratchFolder folder;
    const ExportedFiles first = export_with_f8(folder.path(), 0);
    // Without this, two runs that both wrote nothing would compare equal and pass.
    ASSERT_FALSE(first.three_ds.empty());
    // Longer than the real files: a write that did not replace the whole file would leave a tail.
    for (const char* name : {"object.asc", "object.3ds"}) {
        std::ofstream(folder.path() / name, std::ios::binary) << std::string(first.asc.size() * 2, 'x');
    }
    // The same folder is used again, so this run meets the filler files under both names.
    const ExportedFiles second = export_with_f8(folder.path(), 0);
    EXPECT_TRUE(second.three_ds == first.three_ds);
    EXPECT_TRUE(second.asc == first.asc);
}

}  // namespace
