// The face loop. No culling, sorting or clipping here: the rasterizers clip and the depth
// buffer decides visibility.
#include "pipeline/draw_faces.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include "pipeline/frame_threads.h"
#include "pipeline/light_lookup.h"
#include "pipeline/render_modes.h"
#include "scene/processor_calls.h"
#include "scene/scene_store.h"

namespace {

// A face writes only rows from its corners' top row to its bottom row, or to the row above
// that (bottom_rows_left is then 1), so a band has nothing to draw of a face whose rows all lie
// above it or all below it: those rows, first to last, are the face's rows here.
[[gnu::always_inline]] inline RowBand face_rows(const SceneStore& store, std::uint32_t f,
                                                 std::int32_t bottom_rows_left) {
    const Face face = store.faces[f];
    const std::int32_t a = store.screen_points[face.a].y;
    const std::int32_t b = store.screen_points[face.b].y;
    const std::int32_t c = store.screen_points[face.c].y;
    return {std::min({a, b, c}), std::max({a, b, c}) - bottom_rows_left + 1};
}

// The chunk's faces are listed under every band they reach, in stored order.
void list_chunk_faces(const SceneStore& store, const FrameThreads& threads, IndexRange faces,
                      std::int32_t bottom_rows_left, FrameThreads::FaceChunk& chunk) {
    const std::uint32_t bands = threads.band_count();
    std::uint16_t* ends[view_height];
    for (std::uint32_t band = 0; band < bands; ++band) ends[band] = chunk.band_list(band);
    // Faces that follow each other mostly lie in the same band, whose list end is kept here
    // rather than in ends, where each face would add to the memory the one before wrote.
    std::uint32_t run_band = 0;
    std::uint16_t* run_end = chunk.band_list(0);
    for (std::uint32_t f = faces.first; f < faces.end; ++f) {
        const RowBand rows = face_rows(store, f, bottom_rows_left);
        const std::int32_t first_row = std::max(rows.first, 0);
        const std::int32_t last_row = std::min(rows.end - 1, std::int32_t{view_height - 1});
        if (first_row > last_row) continue;
        const std::uint32_t first = threads.band_of_row(first_row);
        const std::uint32_t last = threads.band_of_row(last_row);
        const auto offset = static_cast<std::uint16_t>(f - faces.first);
        if (first == last) {
            if (first != run_band) {
                ends[run_band] = run_end;
                run_band = first;
                run_end = ends[first];
            }
            *run_end++ = offset;
            continue;
        }
        ends[run_band] = run_end;
        for (std::uint32_t band = first; band <= last; ++band) *ends[band]++ = offset;
        run_end = ends[run_band];
    }
    ends[run_band] = run_end;
    for (std::uint32_t band = 0; band < bands; ++band) {
        chunk.band_counts[band] = static_cast<std::uint16_t>(ends[band] - chunk.band_list(band));
    }
}

// What a band cost is what it took to draw: the faces' rows and set-ups, but also their
// pixels, their modes' per-face work and the band's share of cache misses, which no count of
// faces and rows weighs right. The time is spread evenly over the band's rows in the part's
// row tally, at most a tenth of a second (a thread the system held back that long tells
// nothing of the band), so that a row's cell cannot wrap.
void tally_band_time(RowBand rows, std::chrono::steady_clock::duration time,
                     std::uint32_t* row_tally) {
    constexpr std::int64_t longest = 100'000'000;
    const std::int64_t nanoseconds =
        std::min(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count(), longest);
    const auto per_row = static_cast<std::uint32_t>(nanoseconds / (rows.end - rows.first));
    row_tally[rows.first] += per_row;
    row_tally[rows.end] -= per_row;
}

// The chunks from the piece's first in order, each chunk's faces in stored order: the faces
// of the band in stored order. A chunk still being listed by another part is waited for; it
// cannot wait itself, since a part lists all the chunks it takes before it takes a band.
// Every few faces the lower rows may go to a part out of work, which then waits no longer
// than those faces take; each run of rows drawn is tallied with its time.
void draw_piece(SceneStore& store, FrameThreads& threads, std::uint32_t chunks,
                std::uint32_t listing, FaceRoutine draw_face, std::int32_t bottom_rows_left,
                std::uint32_t part, BandPiece piece, std::uint32_t* row_tally) {
    constexpr std::uint32_t faces_between_looks = 16;
    RowSteals& steals = threads.row_steals();
    steals.begin(part, piece);
    auto began = std::chrono::steady_clock::now();
    std::uint32_t entry = piece.first_entry;
    // A band's lists hold the faces that reach any of its rows; a piece of fewer rows passes
    // over those that miss its own here, rather than in the mode's face routine after it has
    // gathered their corners.
    const RowBand band_rows = threads.band(piece.band);
    bool narrowed = piece.rows.first != band_rows.first || piece.rows.end != band_rows.end;
    for (std::uint32_t c = piece.first_chunk; c < chunks; ++c, entry = 0) {
        steals.reached_chunk(part, c);
        const FrameThreads::FaceChunk& chunk = threads.face_chunk(c);
        while (chunk.listing.load(std::memory_order_acquire) != listing) pause_while_polling();
        const std::uint32_t first_face = c * FrameThreads::faces_per_chunk;
        const std::uint16_t* const listed = chunk.band_list(piece.band);
        const std::uint32_t count = chunk.band_counts[piece.band];
        while (entry < count) {
            const std::uint32_t looked_at = std::min(count, entry + faces_between_looks);
            for (; entry < looked_at; ++entry) {
                const std::uint32_t f = first_face + listed[entry];
                if (narrowed && !face_rows(store, f, bottom_rows_left).meets(piece.rows)) continue;
                draw_face(store, f, piece.rows);
            }
            const RowBand rows = piece.rows;
            if (steals.asked(part) && steals.hand_over_at(part, c, chunks, entry, piece.rows)) {
                const auto now = std::chrono::steady_clock::now();
                tally_band_time(rows, now - began, row_tally);
                began = now;
                narrowed = true;
            }
        }
    }
    steals.end(part);
    tally_band_time(piece.rows, std::chrono::steady_clock::now() - began, row_tally);
}

}  // namespace

void colour_faces(SceneStore& store, IndexRange faces) {
    for (std::uint32_t f = faces.first; f < faces.end; ++f) {
        const Face face = store.faces[f];
        store.face_colours[f] = face_colour(store.light_map, store.view_normals[face.a],
                                            store.view_normals[face.b], store.view_normals[face.c]);
    }
}

void draw_faces(SceneStore& store, FrameThreads& threads) {
    const RenderModeEntry& mode = render_mode_entry(store.render_mode);
    const FaceRoutine draw_face = mode.draw_face;
    const bool face_colours = (mode.vertex_values & face_light) != 0;
    if (threads.count() == 1) {
        if (face_colours) colour_faces(store, {0, store.face_count});
        for (std::uint32_t f = 0; f < store.face_count; ++f) draw_face(store, f, whole_view);
        return;
    }
    // The bands were cut by the time they took in the frame before, which one frame's turn
    // hardly moves; how they are cut changes no pixel, only how evenly the work is shared.
    // Every part first takes chunks of faces to list until none is left, then bands to draw.
    // A part's own chunks hold faces whose corners it mostly projected itself, and its own
    // bands the rows it cleared.
    const std::int32_t bottom_rows_left = mode.face_rows == FaceRows::above_bottom_row ? 1 : 0;
    constexpr std::uint32_t chunk_faces = FrameThreads::faces_per_chunk;
    const std::uint32_t chunks = (store.face_count + chunk_faces - 1) / chunk_faces;
    const std::uint32_t listing = threads.start_face_listing(chunks);
    OwnedShares& chunk_shares = threads.chunk_shares();
    OwnedShares& band_shares = threads.band_shares();
    chunk_shares.reset(chunks);
    band_shares.reset(threads.band_count());
    threads.run([&](std::uint32_t part) {
        for (std::uint32_t c = chunk_shares.take(part); c < chunks; c = chunk_shares.take(part)) {
            const IndexRange faces = {
                c * chunk_faces, std::min<std::uint32_t>(store.face_count, (c + 1) * chunk_faces)};
            FrameThreads::FaceChunk& chunk = threads.face_chunk(c);
            if (face_colours) colour_faces(store, faces);
            list_chunk_faces(store, threads, faces, bottom_rows_left, chunk);
            chunk.listing.store(listing, std::memory_order_release);
        }
        std::uint32_t* const row_tally = threads.row_tally(part);
        std::fill_n(row_tally, view_height + 1, 0u);
        for (std::uint32_t band = band_shares.take(part); band < threads.band_count();
             band = band_shares.take(part)) {
            draw_piece(store, threads, chunks, listing, draw_face, bottom_rows_left, part,
                       {band, threads.band(band), 0, 0}, row_tally);
        }
        while (const std::optional<BandPiece> piece = threads.row_steals().take(part, chunks)) {
            draw_piece(store, threads, chunks, listing, draw_face, bottom_rows_left, part, *piece,
                       row_tally);
        }
    });
    threads.balance_bands();
}
