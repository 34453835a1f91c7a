// Real 3DS files kept with the sources load with the totals that independent readers report:
// meshes among lights and cameras, many objects, chunks between and after the lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/scene_store.h"
#include "scene/settings.h"
#include "model/model_file.h"
#include "support/file_contents.h"
#include "support/mesh_expectations.h"

namespace {

struct CopiedModel {
    const char* file;
    ModelKind kind;
    std::uint16_t vertices;
    std::uint16_t faces;
};

TEST(ReadCopiedModels, EachLoadsWithItsReportedTotals) {
    const CopiedModel models[] = {
        {"assimp/test/models/3DS/test1.3ds", ModelKind::three_ds, 288, 108},                       // nine objects
        {"assimp/test/models/3DS/CameraRollAnimWithChildObject.3ds", ModelKind::three_ds, 52, 24},  // a camera between meshes
        {"assimp/test/models/3DS/fels.3ds", ModelKind::three_ds, 386, 768},                        // a list chunk before the faces
        {"Online3DViewer/embeddable/testfiles/cube.3ds", ModelKind::three_ds, 21, 12},             // light and camera first
        {"ogre-lib3ds/media/3ds/cube.3ds", ModelKind::three_ds, 8, 12},
        {"ogre-lib3ds/media/3ds/amphimath_pillars.3DS", ModelKind::three_ds, 300, 292},
        {"assimp/test/models/invalid/empty.3ds", ModelKind::asc, 0, 0},
        {"Online3DViewer/test/testfiles/3ds/wrong.3ds", ModelKind::asc, 0, 0},  // not a 3DS file: goes to the text reader
    };
    auto store = make_scene_store();
    for (const CopiedModel& model : models) {
        SCOPED_TRACE(model.file);
        const std::filesystem::path path = std::filesystem::path(QUORAVEL_TEST_DATA_DIR) / "models" / model.file;
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        keep_model_file(*store, file_bytes(path));
        EXPECT_EQ(store->model_file_kind, model.kind);
        read_model_file(*store);
        EXPECT_EQ(store->vertex_count, model.vertices);
        EXPECT_EQ(store->face_count, model.faces);
        expect_faces_name_read_vertices(*store);
    }
}

}  // namespace
