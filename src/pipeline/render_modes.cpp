// The per-face routines of the render modes and the one table that selects them.
//
// Each routine reads its corners' values from the per-vertex arrays of the frame and forms
// only the values its rasterizer takes.
#include "pipeline/render_modes.h"

#include "raster/modes/bump_texture_triangle.h"
#include "raster/modes/bump_triangle.h"
#include "raster/modes/double_texture_triangle.h"
#include "raster/modes/draw_line.h"
#include "raster/modes/flat_triangle.h"
#include "raster/modes/float_depth_triangle.h"
#include "raster/modes/gouraud_line.h"
#include "raster/modes/gouraud_texture_triangle.h"
#include "raster/modes/gouraud_triangle.h"
#include "raster/modes/mapped_line.h"
#include "raster/modes/mapped_triangle.h"
#include "scene/scene_store.h"

namespace {

constexpr std::uint32_t node_color = 0xFFFFFFFF;

// Splits the packed light into its three low bytes, highest first, and drops the top byte:
// 0xFFFF8040 gives 255, 128 and 64. The light comes from the frame's vertex_lights, so a mode
// whose routine calls this must carry vertex_light in its table entry.
GouraudCorner lit_corner(const SceneStore& store, std::uint16_t vertex) {
    const std::uint32_t light = store.vertex_lights[vertex];
    return {store.screen_points[vertex], store.screen_depths[vertex],
            static_cast<std::uint16_t>((light >> 16) & 0xFFu),
            static_cast<std::uint16_t>((light >> 8) & 0xFFu),
            static_cast<std::uint16_t>(light & 0xFFu)};
}

// The spot map seen along the rotated normal: the environment-mapped modes.
MappedCorner reflecting_corner(const SceneStore& store, std::uint16_t vertex) {
    return {store.screen_points[vertex], store.screen_depths[vertex], store.normal_coords[vertex]};
}

// The same corner type as reflecting_corner with the coordinate taken from the model's tex_coords,
// so one triangle and one line rasterizer serve both kinds of mode. No bit of VertexValue stands
// for tex_coords, so the textured modes ask for depth alone.
MappedCorner textured_corner(const SceneStore& store, std::uint16_t vertex) {
    return {store.screen_points[vertex], store.screen_depths[vertex], store.tex_coords[vertex]};
}

// The texture coordinate comes first and the normal's second, the order in which the callers pass
// the two maps: height_slopes or texture, then spot_map. Swapping one without the other would read
// each map at the other's coordinate.
TwoMapCorner two_map_corner(const SceneStore& store, std::uint16_t vertex) {
    return {store.screen_points[vertex], store.screen_depths[vertex], store.tex_coords[vertex],
            store.normal_coords[vertex]};
}

// The texture coordinate goes in twice: as the height-map coordinate and as the texture's.
BumpTextureCorner bump_texture_corner(const SceneStore& store, std::uint16_t vertex) {
    // The three coordinates stand in the order of the maps in draw_bump_textured_face:
    // height_slopes, spot_map, texture.
    return {store.screen_points[vertex], store.screen_depths[vertex], store.tex_coords[vertex],
            store.normal_coords[vertex], store.tex_coords[vertex]};
}

// Row 0 and column 0 count as inside here, unlike in plot_nodes, so a line may start or end on
// them.
bool inside_view(ScreenPoint p) {
    return p.x >= 0 && p.x < view_width && p.y >= 0 && p.y < view_height;
}

// Row 0 and column 0 are never plotted (the test is strict on both ends), and the first
// corner that fails ends the face: a vertex shows when some face lists it before any of its
// off-screen corners.
void plot_nodes(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    // The corner order decides what shows: with only b off the screen, a is plotted and c is not,
    // though c lies in the view.
    for (const std::uint16_t vertex : {face.a, face.b, face.c}) {
        const ScreenPoint p = store.screen_points[vertex];
        if (!(p.x > 0 && p.x < view_width && p.y > 0 && p.y < view_height)) {
            return;
        }
        // A corner outside the band is passed over without ending the face. Were it to return like
        // the view test above, which corners show would depend on where the bands are cut.
        if (band.holds(p.y)) store.color_buffer[p.y * view_width + p.x] = node_color;
    }
}

// The colour is per face, so it is indexed by f and not by a corner; the entry's face_light bit
// has it formed before the faces are drawn.
void draw_flat_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_flat_triangle(store.screen_points[face.a], store.screen_points[face.b],
                       store.screen_points[face.c], store.screen_depths[face.a],
                       store.screen_depths[face.b], store.screen_depths[face.c],
                       store.face_colours[f], store.color_buffer, store.depth_buffer, band);
}

void draw_gouraud_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_gouraud_triangle(lit_corner(store, face.a), lit_corner(store, face.b),
                          lit_corner(store, face.c), store.color_buffer, store.depth_buffer,
                          band);
}

// One line per face, from corner 1 to corner 0; corner 2 is not used.
void draw_gouraud_edge(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_gouraud_line(lit_corner(store, face.b), lit_corner(store, face.a), store.color_buffer,
                      store.depth_buffer, band);
}

// Coordinates and map go together: normal coordinates read spot_map here, while draw_textured_face
// gives the same rasterizer tex_coords and texture.
void draw_reflecting_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_mapped_triangle(reflecting_corner(store, face.a), reflecting_corner(store, face.b),
                         reflecting_corner(store, face.c), store.spot_map, store.color_buffer,
                         store.depth_buffer, band);
}

// Takes the same corners as draw_double_textured_face, but the first map is height_slopes, read at
// the texture coordinate, where that routine passes the texture itself.
void draw_bump_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_bump_triangle(two_map_corner(store, face.a), two_map_corner(store, face.b),
                       two_map_corner(store, face.c), store.height_slopes, store.spot_map,
                       store.color_buffer, store.depth_buffer, band);
}

void draw_textured_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_mapped_triangle(textured_corner(store, face.a), textured_corner(store, face.b),
                         textured_corner(store, face.c), store.texture, store.color_buffer,
                         store.depth_buffer, band);
}

void draw_lit_textured_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    // Joins the light of the Gouraud modes with the texture coordinate, which is why this mode's
    // entry asks for lit and not just depth.
    const auto corner = [&](std::uint16_t vertex) {
        return GouraudTextureCorner{lit_corner(store, vertex), store.tex_coords[vertex]};
    };
    draw_gouraud_texture_triangle(corner(face.a), corner(face.b), corner(face.c), store.texture,
                                  store.color_buffer, store.depth_buffer, band);
}

void draw_double_textured_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_double_texture_triangle(two_map_corner(store, face.a), two_map_corner(store, face.b),
                                 two_map_corner(store, face.c), store.texture, store.spot_map,
                                 store.color_buffer, store.depth_buffer, band);
}

void draw_bump_textured_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_bump_texture_triangle(bump_texture_corner(store, face.a),
                               bump_texture_corner(store, face.b),
                               bump_texture_corner(store, face.c), store.height_slopes,
                               store.spot_map, store.texture, store.color_buffer,
                               store.depth_buffer, band);
}

// Like every depth-tested line, from corner 1 to corner 0.
void draw_reflecting_edge(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_mapped_line(reflecting_corner(store, face.b), reflecting_corner(store, face.a),
                     store.spot_map, store.color_buffer, store.depth_buffer, band);
}

void draw_textured_edge(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_mapped_line(textured_corner(store, face.b), textured_corner(store, face.a),
                     store.texture, store.color_buffer, store.depth_buffer, band);
}

// The depth cells are the same ones the other modes use, but hold single-precision bits here. The
// entry must therefore pair single_float with vertex_float_depth: with the fixed-point clear, the
// cells would start from a bit pattern not meant as a float.
void draw_float_depth_face(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    draw_flat_triangle_float_depth(
        store.screen_points[face.a], store.screen_points[face.b], store.screen_points[face.c],
        store.float_depths[face.a], store.float_depths[face.b], store.float_depths[face.c],
        store.face_colours[f], store.color_buffer, store.depth_buffer, band);
}

// The plain line drawer does not clip, so a line is drawn only when both of its ends lie in
// the view.
void draw_plain_edge(SceneStore& store, std::uint32_t f, RowBand band) {
    const Face& face = store.faces[f];
    const ScreenPoint p0 = store.screen_points[face.a];
    const ScreenPoint p1 = store.screen_points[face.b];
    // The test is against the whole view and not the band, so that every band decides alike about
    // a line and draws its own rows of it. One end outside drops the line completely. Neither
    // depths nor the depth buffer are passed, so the entry needs no per-vertex values.
    if (inside_view(p0) && inside_view(p1)) {
        draw_line({store.color_buffer, view_width}, p0.x, p0.y, p1.x, p1.y, band);
    }
}

using enum RenderMode;
using enum DepthClear;
using enum FaceRows;

// The names are the program's own texts, odd spellings included ("Maping", "Pararell"): they
// are shown as they stand.
constexpr std::uint8_t depth = vertex_depth;
// The coordinate bit goes with the light bit because the lights are looked up from normal_coords;
// the set is 1 + 4 + 8 = 13.
constexpr std::uint8_t lit = vertex_depth | vertex_normal_coordinate | vertex_light;
constexpr std::uint8_t reflecting = vertex_depth | vertex_normal_coordinate;
// The normal coordinate is left out, since the flat routine reads one colour per face and no
// corner light: 1 + 16 = 17.
constexpr std::uint8_t flat = vertex_depth | face_light;
// Float depths replace the 16-bit ones rather than joining them, as draw_float_depth_face never
// reads screen_depths: 2 + 16 = 18.
constexpr std::uint8_t flat_float_depth = vertex_float_depth | face_light;

// An entry's value set must cover all that its routine reads through the corner helpers, or the
// faces would be drawn with values not formed for this frame. The nodes and the simple line have 0
// because they read screen points only. The row kind follows the routine as well: the triangle
// routines stop above the bottom row, while nodes and lines reach it, so a new routine needs the
// kind that fits its rasterizer.
constexpr RenderModeEntry render_modes[render_mode_count] = {
    {nodes, "Nodes of object                     ", fixed_point, 0, to_bottom_row, plot_nodes},
    {flat_shading, "Flat Shading                        ", fixed_point, flat, above_bottom_row,
     draw_flat_face},
    {gouraud_shading, "Gouraud Shading                     ", fixed_point, lit, above_bottom_row,
     draw_gouraud_face},
    {environment_mapping, "Spherical Environment Mapping       ", fixed_point, reflecting,
     above_bottom_row, draw_reflecting_face},
    {bump_mapping, "Bump Mapping                        ", fixed_point, reflecting,
     above_bottom_row, draw_bump_face},
    {texture_mapping, "Texture Maping                      ", fixed_point, depth, above_bottom_row,
     draw_textured_face},
    {gouraud_texture_mapping, "Gouraud Shading and Texture Mapping ", fixed_point, lit,
     above_bottom_row, draw_lit_textured_face},
    {double_texture_mapping, "Double Texture Mapping              ", fixed_point, reflecting,
     above_bottom_row, draw_double_textured_face},
    {bump_texture_mapping, "Bump and Texture Mapping Pararell   ", fixed_point, reflecting,
     above_bottom_row, draw_bump_textured_face},
    {gouraud_line, "Gouraud Shaded Line                 ", fixed_point, lit, to_bottom_row,
     draw_gouraud_edge},
    {flat_shading_float_depth, "Flat Shading with Float zBuffer     ", single_float,
     flat_float_depth, above_bottom_row, draw_float_depth_face},
    {environment_mapped_line, "Textured Line - Env. Mapping        ", fixed_point, reflecting,
     to_bottom_row, draw_reflecting_edge},
    {textured_line, "Textured Line                       ", fixed_point, depth, to_bottom_row,
     draw_textured_edge},
    {simple_line, "Simple line without z coord. interp.", fixed_point, 0, to_bottom_row,
     draw_plain_edge},
};

// Guards the direct indexing in render_mode_entry and the fixed name width. An entry left off the
// end would be zero-filled, with mode value 0 and an empty name, and so fail here; two entries
// swapped fail the first test, and a name one space short fails the second.
constexpr bool table_follows_the_mode_values() {
    for (int i = 0; i < render_mode_count; ++i) {
        if (static_cast<int>(render_modes[i].mode) != i) return false;
        if (render_modes[i].name.size() != render_mode_name_length) return false;
    }
    return true;
}
static_assert(table_follows_the_mode_values());

}  // namespace

// The mode's value is the index itself, so it must lie between 0 and render_mode_count - 1. The
// reference is to a constant table that lasts as long as the program, so callers may keep it, and
// parts may read it at the same time.
const RenderModeEntry& render_mode_entry(RenderMode mode) {
    return render_modes[static_cast<int>(mode)];
}
