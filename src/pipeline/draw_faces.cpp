// The face loop. No culling, sorting or clipping here: the rasterizers clip and the depth
// buffer decides visibility.
#include "pipeline/draw_faces.h"

#include <algorithm>

#include "scene/scene_store.h"
#include "pipeline/frame_threads.h"
#include "pipeline/render_modes.h"

namespace {

// A face costs its set-up once in every band it reaches, and a span on each of its rows; the
// set-up weighs about as much as this many spans.
constexpr std::uint32_t set_up_spans = 4;

// Every mode writes only rows between its corners' highest and lowest row, so a band has
// nothing to draw of a face whose corners all lie above it or all below it.
void find_face_rows(SceneStore& store, IndexRange faces, std::uint32_t* row_tally) {
    std::fill_n(row_tally, view_height + 1, 0u);
    for (std::uint32_t f = faces.first; f < faces.end; ++f) {
        const Face& face = store.faces[f];
        const std::int16_t a = store.screen_points[face.a].y;
        const std::int16_t b = store.screen_points[face.b].y;
        const std::int16_t c = store.screen_points[face.c].y;
        const FaceRows rows = {std::min({a, b, c}), std::max({a, b, c})};
        store.face_rows[f] = rows;
        const int first = std::clamp<int>(rows.top, 0, view_height);
        const int end = std::clamp<int>(rows.bottom + 1, 0, view_height);
        if (first == end) continue;
        row_tally[first] += 1 + set_up_spans;
        row_tally[first + 1] -= set_up_spans;
        row_tally[end] -= 1;
    }
}

void draw_band(SceneStore& store, FaceRoutine draw_face, RowBand band) {
    for (std::uint32_t f = 0; f < store.face_count; ++f) {
        const FaceRows rows = store.face_rows[f];
        if (rows.bottom < band.first || rows.top >= band.end) continue;
        draw_face(store, store.faces[f], band);
    }
}

}  // namespace

void draw_faces(SceneStore& store, FrameThreads& threads) {
    const FaceRoutine draw_face = render_mode_entry(store.render_mode).draw_face;
    if (threads.count() == 1) {
        for (std::uint32_t f = 0; f < store.face_count; ++f) {
            draw_face(store, store.faces[f], whole_view);
        }
        return;
    }
    threads.run([&](std::uint32_t part) {
        find_face_rows(store, part_range(part, threads.count(), store.face_count),
                       threads.row_tally(part));
    });
    threads.balance_bands();
    threads.run([&](std::uint32_t part) { draw_band(store, draw_face, threads.band(part)); });
}
