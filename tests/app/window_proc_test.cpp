/*
 * Presses keys on a started application and checks what they change in the scene store, the client
 * image, the files on disk or the message queue. The mode and object keys step through cycles, so
 * a result depends on the state that start-up left and on the presses before it. Rebuilt data is
 * compared with copies taken before the press or with a second build in another store. The quit
 * test calls window_proc directly, with a platform of its own for each message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/window_proc.h"
#include "app_fixture.h"
#include "pipeline/render_modes.h"
#include "pipeline/threaded_preparation.h"

class WindowProc : public StartedApp {
protected:
    void SetUp() override { start(); }
    std::string mode_name() const { return std::string(render_mode_name(store->render_mode)); }
    int mode() const { return static_cast<int>(store->render_mode); }
};

TEST_F(WindowProc, SpaceFourteenTimesReturnsToTheStartingMode) {
    // The formula in the loop counts from this mode, so another start would make each later check
    // meaningless.
    ASSERT_EQ(mode(), 3);
    for (int i = 1; i <= 14; ++i) {
        press(vk_space);
        // Wraps after mode 13: the tenth press gives 13 and the eleventh gives 14 % 14 = 0.
        EXPECT_EQ(mode(), (3 + i) % 14);
    }
    EXPECT_EQ(mode(), 3);
}

TEST_F(WindowProc, SpaceAfterTheLastModeComesToNodesOfObject) {
    store->render_mode = RenderMode::simple_line;
    press(vk_space);
    EXPECT_EQ(store->render_mode, RenderMode::nodes);
    // The blanks count in this comparison, so a name trimmed of its padding fails here.
    EXPECT_EQ(mode_name(), "Nodes of object                     ");
}

TEST_F(WindowProc, SpaceBlackensTheTextStripOnly) {
    press(vk_space);
    const ClientImage& client = platform->client_image();
    for (int y = 0; y < client_height; ++y) {
        // Samples each seventh column to keep the scan short. The right edge may fall between two
        // samples, so it is checked on its own below.
        for (int x = 0; x < client_width; x += 7) {
            ASSERT_EQ(client.pixel(x, y), y < 30 ? 0x000000u : window_background) << x << "," << y;
        }
        ASSERT_EQ(client.pixel(client_width - 1, y), y < 30 ? 0x000000u : window_background) << y;
    }
}

TEST_F(WindowProc, F1TwiceRestoresTheClearedBackground) {
    press(vk_f1);
    EXPECT_EQ(store->trail_effect, trail_on);
    press(vk_f1);
    EXPECT_EQ(store->trail_effect, trail_off);
}

TEST_F(WindowProc, ZoomInThenOutGives360Then288) {
    struct Case {
        std::uint32_t zoom_in;
        std::uint32_t zoom_out;
    };
    for (Case keys : {Case{vk_f3, vk_f4}, Case{vk_add, vk_subtract}}) {
        // Puts the scale back for the second pair of keys, which would otherwise begin at 288.
        store->view_scale = 300.0f;
        press(keys.zoom_in);
        // Zooming in multiplies by 1.2 and zooming out by 0.8, so the two do not cancel: 300
        // becomes 360, then 288.
        EXPECT_EQ(store->view_scale, 360.0f);
        press(keys.zoom_out);
        EXPECT_EQ(store->view_scale, 288.0f);
    }
}

TEST_F(WindowProc, F2CyclesLogoTetrahedronLatheTubeAndTheKeptFileEvenAfterItWasDeleted) {
    const std::vector<Vector3> loaded(store->model_vertices, store->model_vertices + store->vertex_count);
    const std::vector<Vector3> normals(store->vertex_normals, store->vertex_normals + store->vertex_count);
    ASSERT_EQ(store->vertex_count, small_model_vertices.size());
    // With the file gone before the first press, the return to source 0 can only succeed from what
    // the store has kept.
    std::filesystem::remove(model_path);

    struct Step {
        int source;
        int vertices;
        int faces;
    };
    // Start-up leaves source 0, so the first press gives 1. The row for source 0 has the small
    // model's 5 vertices and 3 faces, and the row after it shows that the cycle goes on from
    // there.
    const Step steps[] = {{1, 76, 108}, {2, 4, 4}, {3, 768, 1440}, {4, 720, 1248}, {0, 5, 3}, {1, 76, 108}};
    for (const Step& step : steps) {
        press(vk_f2);
        EXPECT_EQ(static_cast<int>(store->object_source), step.source);
        EXPECT_EQ(store->vertex_count, step.vertices) << "source " << step.source;
        EXPECT_EQ(store->face_count, step.faces) << "source " << step.source;
        if (step.source != 0) continue;
        // Exact comparison is right here, since the same model data taken through the same steps
        // gives the same floats.
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(store->model_vertices[i].x, loaded[i].x);
            EXPECT_EQ(store->model_vertices[i].y, loaded[i].y);
            EXPECT_EQ(store->model_vertices[i].z, loaded[i].z);
            EXPECT_EQ(store->vertex_normals[i].x, normals[i].x);
            EXPECT_EQ(store->vertex_normals[i].z, normals[i].z);
        }
    }
}

TEST_F(WindowProc, EveryNewObjectIsNormalisedToTheUnitCube) {
    for (int source = 1; source <= 4; ++source) {
        press(vk_f2);
        // Largest distance from the origin along any axis; it is 1 when the longest extent of the
        // box runs from -1 to 1.
        float largest = 0.0f;
        for (int i = 0; i < store->vertex_count; ++i) {
            const Vector3& v = store->model_vertices[i];
            largest = std::max({largest, std::abs(v.x), std::abs(v.y), std::abs(v.z)});
        }
        // The scale comes from the processor's reciprocal estimate, good to about 1/4096.
        EXPECT_NEAR(largest, 1.0f, 1.0f / 2048) << "source " << source;
    }
}

TEST_F(WindowProc, TabDrawsNewLightsAndRebuildsBothMaps) {
    // From this seed every draw gives the same value, so the three new lights are equal.
    store->fixed_random_seed = 0x5E0A;
    const std::vector<std::uint32_t> light_map_before(store->light_map, store->light_map + map_pixels);
    press(vk_tab);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(store->lights[i].direction.x, store->lights[0].direction.x);
        EXPECT_EQ(store->lights[i].specular.red, store->lights[0].specular.red);
        EXPECT_EQ(store->lights[i].ambient.blue, store->lights[0].ambient.blue);
    }
    const Vector3 d = store->lights[0].direction;
    EXPECT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0f, 1e-6f);
    EXPECT_NE(std::vector<std::uint32_t>(store->light_map, store->light_map + map_pixels), light_map_before);

    auto rebuilt = make_scene_store();
    // Only the lights are copied, so equal maps also show that both depend on nothing else in the
    // store.
    std::copy(std::begin(store->lights), std::end(store->lights), rebuilt->lights);
    relight(*rebuilt, calling_thread());
    EXPECT_TRUE(std::equal(rebuilt->light_map, rebuilt->light_map + map_pixels, store->light_map));
    EXPECT_TRUE(std::equal(rebuilt->spot_map, rebuilt->spot_map + map_pixels, store->spot_map));
}

TEST_F(WindowProc, F8ExportsTheCurrentMeshInBothFormatsIntoTheCurrentFolder) {
    const auto started_in = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    press(vk_f8);
    // Restored before the checks, because the current folder belongs to the whole process and
    // file_size throws when a file is missing.
    std::filesystem::current_path(started_in);
    EXPECT_GT(std::filesystem::file_size(folder.path() / "object.asc"), 0u);
    EXPECT_GT(std::filesystem::file_size(folder.path() / "object.3ds"), 0u);
}

TEST_F(WindowProc, EscapeAndClosingTheWindowPostTheQuitMessage) {
    for (MessageKind kind : {MessageKind::key_down, MessageKind::destroy}) {
        // The scripted Space is still waiting when the quit message is posted, so the checks below
        // also show that the posted message is delivered first.
        HeadlessPlatform fresh(std::vector<ScriptedInput>{key(vk_space)});
        window_proc(*store, fresh, calling_thread(), Message{.kind = kind, .key = vk_escape});
        ASSERT_TRUE(fresh.peek_message());
        Message quit = fresh.get_message();
        EXPECT_EQ(quit.kind, MessageKind::quit);
        EXPECT_EQ(quit.exit_code, 0);
    }
}

TEST_F(WindowProc, KeysWithoutACommandChangeNothing) {
    // Reads the store anew at each call and returns copies. The generator's state is among them,
    // so a key that merely draws a number is noticed too.
    const auto settings = [&] {
        return std::make_tuple(store->render_mode, store->trail_effect, store->object_source, store->view_scale,
                               store->vertex_count, store->texture_projection, store->height_source,
                               store->texture_choice, store->random_seed);
    };
    const auto before = settings();
    // RETURN, A, F10 and F12.
    for (std::uint32_t code : {0x0Du, 0x41u, 0x79u, 0x7Bu}) press(code);
    EXPECT_EQ(settings(), before);
    // Catches a key that leaves the settings alone but posts a message, such as quit.
    EXPECT_FALSE(platform->peek_message());
}
