// The peer's matrices against our rotation and projection, and the check that refuses a peer
// whose projected vertices miss our pixels: it passes with the matrices the bench gives the
// peer and fails with each of a table of deliberately wrong ones.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "app/bench/bench_scene.h"
#include "app/bench/peer/peer_check.h"
#include "app/bench/peer/peer_context.h"
#include "app/bench/peer/peer_matrices.h"
#include "app/bench/peer/peer_scene.h"
#include "pipeline/frame_rotation.h"
#include "pipeline/projection.h"
#include "scene/scene_store.h"
#include "support/case_names.h"

namespace {

const std::string sample_model = std::string(QUORAVEL_SOURCE_DIR) + "/samples/torus_knot.3ds";

// Matrices are stored column by column, as OpenGL expects: at(1, 3), the y offset, is 3 * 4 + 1 =
// 13.
constexpr int at(int row, int column) { return column * 4 + row; }

// Matrix times column vector. The sums run in double, to keep the test's own rounding small.
std::array<double, 4> times(const GlMatrix& m, const std::array<double, 4>& v) {
    std::array<double, 4> out{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) out[row] += m[at(row, column)] * v[column];
    }
    return out;
}

struct WindowPoint {
    double x;
    double y;  // counted from the bottom, as GL counts
    double depth;
};

// What GL does with a model vertex under the matrices in a 900 x 600 viewport, depth range 0 to 1.
WindowPoint window_point(const PeerMatrices& matrices, const Vector3& v) {
    const auto clip = times(matrices.projection, times(matrices.modelview, {v.x, v.y, v.z, 1.0}));
    // Dividing by w gives -1 to 1 across the view; adding 1 and scaling by half the size turns
    // that into pixels, so x = 0 lands on 1 * 900 / 2 = 450.
    return {(clip[0] / clip[3] + 1) * view_width / 2, (clip[1] / clip[3] + 1) * view_height / 2,
            (clip[2] / clip[3] + 1) / 2};
}

TEST(PeerMatrices, PutAVertexOnOurScreenPointAndDepth) {
    // View scale 300, vertex (0.5, -0.5, 0) at frame 0: screen point (600, 150), depth 1000.
    const WindowPoint p = window_point(peer_matrices(0, ObjectSource::model_file, 300.0f), {0.5f, -0.5f, 0.0f});
    EXPECT_NEAR(p.x, 600.5, 1e-4);
    // Our rows count from the top, GL's from the bottom: row 150 is row 600 - 1 - 150 = 449 there,
    // with its middle at 449.5.
    EXPECT_NEAR(p.y, view_height - 1 - 150 + 0.5, 1e-4);
    EXPECT_NEAR(our_depth_of_peer_window_depth(p.depth), 1000.0, 1e-2);
}

TEST(PeerMatrices, ModelviewIsOurRotationAtEveryFrameOfTheTurn) {
    // The unit vectors each single out one column of the rotation. As their fourth component is 1,
    // an offset in the modelview would show up as a difference too.
    const Vector3 vectors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -0.7f, 0.5f}};
    for (const ObjectSource source : {ObjectSource::model_file, ObjectSource::logo}) {
        for (std::uint32_t frame = 0; frame < 256; ++frame) {
            const GlMatrix modelview = peer_matrices(frame, source, 300.0f).modelview;
            const FrameRotation rotation = frame_rotation(frame, source);
            for (const Vector3& v : vectors) {
                const Vector3 ours = rotate_vector(v, rotation);
                const auto peer = times(modelview, {v.x, v.y, v.z, 1.0});
                EXPECT_NEAR(peer[0], ours.x, 1e-6) << "frame " << frame;
                EXPECT_NEAR(peer[1], ours.y, 1e-6) << "frame " << frame;
                EXPECT_NEAR(peer[2], ours.z, 1e-6) << "frame " << frame;
            }
        }
    }
}

// The matrix is applied to the unrotated normal, so it has to bring in the rotation itself. A
// rotated component of -1 gives 0 and one of 1 gives 510, out of 512.
TEST(PeerMatrices, NormalMapTextureMatrixGivesOurNormalMapCoordinateOver512) {
    const PeerMatrices matrices = peer_matrices(77, ObjectSource::model_file, 300.0f);
    const GlMatrix texture = normal_map_texture_matrix(matrices.modelview);
    const Vector3 normal = {0.48f, -0.6f, 0.64f};
    const Vector3 rotated = rotate_vector(normal, frame_rotation(77, ObjectSource::model_file));
    const auto st = times(texture, {normal.x, normal.y, normal.z, 1.0});
    EXPECT_NEAR(st[0] * 512, rotated.x * 255.0 + 255.0, 1e-3);
    EXPECT_NEAR(st[1] * 512, rotated.y * 255.0 + 255.0, 1e-3);
}

// One context and the sample model's scene for the checks.
class PeerCheck : public testing::Test {
protected:
    // Runs once for each suite built on this fixture, the parameterised ones included, so the
    // statics are filled and emptied several times. The scene comes last: it needs a ready context
    // and a store, and stays null without them.
    static void SetUpTestSuite() {
        context_ = new PeerContext;
        store_ = prepare_bench_scene(sample_model).release();
        if (context_->ready() && store_) scene_ = new PeerScene(*store_);
    }
    // The scene goes before the store and the context it was made with. The pointers are cleared
    // because the next suite reuses them.
    static void TearDownTestSuite() {
        delete scene_;
        delete store_;
        delete context_;
        scene_ = nullptr;
        store_ = nullptr;
        context_ = nullptr;
    }
    // A fatal failure here skips the test body. If both conditions hold, scene_ was made too, so
    // check can dereference it.
    void SetUp() override {
        ASSERT_TRUE(context_->ready()) << context_->error();
        ASSERT_NE(store_, nullptr);
    }

    // The store's frame counter and the matrices get the same frame, so both sides show the same
    // turn before change edits the finished matrices. Left out, change is an empty function and is
    // not called.
    static ProjectionCheck check(std::uint32_t frame,
                                 const std::function<void(PeerMatrices&, std::uint32_t)>& change = {}) {
        store_->frame_counter = frame;
        PeerMatrices matrices = peer_matrices(frame, store_->object_source, store_->view_scale);
        if (change) change(matrices, frame);
        return check_peer_projection(*scene_, *store_, matrices);
    }

    static PeerContext* context_;
    static SceneStore* store_;
    static PeerScene* scene_;
};

PeerContext* PeerCheck::context_ = nullptr;
SceneStore* PeerCheck::store_ = nullptr;
PeerScene* PeerCheck::scene_ = nullptr;

TEST_F(PeerCheck, PassesWithTheBenchsMatricesAtEveryCheckedFrame) {
    for (const std::uint32_t frame : checked_frames) {
        const ProjectionCheck result = check(frame);
        EXPECT_TRUE(result.passed) << "frame " << frame << ": " << result.failure;
        // The sample model lies inside the view: nearly every vertex of it is compared.
        EXPECT_GT(result.checked, 3000u);
        EXPECT_TRUE(result.failure.empty()) << result.failure;
    }
}

// A NaN vertex projects outside both views; the check refuses the mesh rather than leave it out.
TEST_F(PeerCheck, RefusesAMeshWithAVertexThatIsNotFinite) {
    const Vector3 kept = store_->model_vertices[1];
    store_->model_vertices[1].y = std::numeric_limits<float>::quiet_NaN();
    const ProjectionCheck result = check(checked_frames[0]);
    store_->model_vertices[1] = kept;
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.failure.find("vertex 1 is not a finite position"), std::string::npos) << result.failure;
}

// Vertex 0 (always in the sample) moved far off: outside both views it counts as sampled and
// agreeing; moved in only one of the two meshes, the peer draws something else and is refused,
// whichever of the two frames leaves the vertex out.
struct FarVertexCase {
    const char* what;
    bool ours_far;
    bool peers_far;
    bool passes;
};

class PeerCheckFarVertex : public PeerCheck, public testing::WithParamInterface<FarVertexCase> {};

TEST_P(PeerCheckFarVertex, IsSampledWhetherOurViewShowsItOrNot) {
    const Vector3 kept = store_->model_vertices[0];
    const Vector3 far = {40.0f, 40.0f, 0.0f};
    // The order gives the two sides different meshes: the peer's scene is built while the store
    // holds the peer's vertex 0, and only then does the store get ours.
    store_->model_vertices[0] = GetParam().peers_far ? far : kept;
    PeerScene peers_mesh(*store_);
    store_->model_vertices[0] = GetParam().ours_far ? far : kept;
    store_->frame_counter = checked_frames[0];
    const ProjectionCheck result = check_peer_projection(
        peers_mesh, *store_, peer_matrices(checked_frames[0], store_->object_source, store_->view_scale));
    store_->model_vertices[0] = kept;
    EXPECT_EQ(result.passed, GetParam().passes) << result.failure;
    // Holds in the refused cases too: a disagreement at vertex 0 does not cut the sample short.
    EXPECT_GT(result.checked, 3000u);
    if (GetParam().passes) {
        EXPECT_EQ(result.outside, 1u);
        // At least 99 in 100 sampled vertices are exact or outside, compared in whole numbers: of
        // 4000 checked, 3960 are enough, as 3960 * 100 = 4000 * 99.
        EXPECT_GE(std::uint64_t{result.exact + result.outside} * 100, std::uint64_t{result.checked} * 99);
    } else {
        EXPECT_NE(result.failure.find("vertex 0: ours"), std::string::npos) << result.failure;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Far, PeerCheckFarVertex,
    testing::Values(FarVertexCase{"outside both views", true, true, true},
                    FarVertexCase{"drawn by the peer but outside our view", true, false, false},
                    FarVertexCase{"in our view but missing from the peers frame", false, true, false}),
    CaseNameFromWhat{});

struct BrokenMatrix {
    const char* what;
    std::function<void(PeerMatrices&, std::uint32_t frame)> change;
};

class PeerCheckRefuses : public PeerCheck, public testing::WithParamInterface<BrokenMatrix> {};

// Each change has to be caught at every checked frame. So checked_frames can hold no frame whose
// rotation equals its own transpose, such as no turn at all: the transposing case would leave that
// matrix as it was.
TEST_P(PeerCheckRefuses, AMatrixThatMissesOurPixels) {
    for (const std::uint32_t frame : checked_frames) {
        const ProjectionCheck result = check(frame, GetParam().change);
        EXPECT_FALSE(result.passed) << "frame " << frame;
        EXPECT_FALSE(result.failure.empty());
    }
}

// Swaps each entry above the diagonal with its mirror image once; starting column at 0 would swap
// each pair twice and restore the matrix. The transpose of a rotation is its inverse.
void transpose_rotation(GlMatrix& m) {
    for (int row = 0; row < 3; ++row) {
        for (int column = row + 1; column < 3; ++column) std::swap(m[at(row, column)], m[at(column, row)]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, PeerCheckRefuses,
    testing::Values(
        BrokenMatrix{"rotation applied about y before x", [](PeerMatrices& m, std::uint32_t) { transpose_rotation(m.modelview); }},
        BrokenMatrix{"rows counted from the bottom",
                     [](PeerMatrices& m, std::uint32_t) {
                         m.projection[at(1, 1)] = -m.projection[at(1, 1)];
                         m.projection[at(1, 3)] = -m.projection[at(1, 3)];
                     }},
        BrokenMatrix{"no half pixel to the pixel middle",
                     [](PeerMatrices& m, std::uint32_t) {
                         // Where w is 1, half a pixel is 0.5 / 450 in x, as window_point
                         // multiplies by 450. y gains what x loses because it counts from the
                         // bottom: pixel (600, 150) moves from its middle to its top left corner,
                         // 600.5 to 600 and 449.5 to 450.
                         m.projection[at(0, 3)] -= 0.5f / (view_width / 2);
                         m.projection[at(1, 3)] += 0.5f / (view_height / 2);
                     }},
        BrokenMatrix{"the view of the next frame",
                     [](PeerMatrices& m, std::uint32_t frame) {
                         // Only the modelview moves on, by one of the 256 steps of a turn, so the
                         // check must notice a rotation that small.
                         m.modelview = peer_matrices(frame + 1, ObjectSource::model_file, 300.0f).modelview;
                     }},
        BrokenMatrix{"depth the wrong way round",
                     [](PeerMatrices& m, std::uint32_t) { m.projection[at(2, 2)] = -m.projection[at(2, 2)]; }}),
    CaseNameFromWhat{});

}  // namespace
