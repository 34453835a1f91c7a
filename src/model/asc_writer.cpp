// The ASC text of the mesh, assembled from the fixed segment template.
#include <string_view>

#include "scene/scene_store.h"
#include "model/asc_number_format.h"
#include "model/model_writers.h"

namespace {

// The template's text segments in storage order; a number follows each of them except the
// first, the per-vertex line end and the two closing segments of a face.
constexpr std::string_view header_segment =
    "Ambient light color: Red=0.3 Green=0.3 Blue=0.3\r\n"
    "Named Object: \"Object01\"\r\n";
constexpr std::string_view vertices_segment = "Tri-mesh, Vertices:  ";
constexpr std::string_view faces_segment = "  Faces:  ";
constexpr std::string_view vertex_list_segment = "  \r\nVertex list: \r\n";
constexpr std::string_view vertex_segment = "Vertex  ";
constexpr std::string_view x_segment = " :  X:  ";
constexpr std::string_view y_segment = " Y:  ";
constexpr std::string_view z_segment = " Z:  ";
constexpr std::string_view vertex_end_segment = "\r\n";
constexpr std::string_view face_list_segment = "Face list: \r\n";
constexpr std::string_view face_segment = "Face ";
constexpr std::string_view a_segment = " :    A: ";
constexpr std::string_view b_segment = "  B:  ";
constexpr std::string_view c_segment = " C: ";
constexpr std::string_view edges_segment = "  AB:1 BC:1 CA:1  \r\n";
constexpr std::string_view material_segment = "Material:\"r0g0b255a255\"\r\n";

// After a count, a vertex number or a face number the next segment's first character, always
// a space, is passed over; after a coordinate or a face index the whole segment follows.
void append_passing_over_first(std::string_view segment, std::string& out) {
    out.append(segment.substr(1));
}

}  // namespace

std::string build_asc_text(const SceneStore& store) {
    std::string text;
    text.append(header_segment);
    text.append(vertices_segment);
    format_uint(store.vertex_count, text);
    append_passing_over_first(faces_segment, text);
    format_uint(store.face_count, text);
    append_passing_over_first(vertex_list_segment, text);

    for (std::uint32_t i = 0; i < store.vertex_count; ++i) {
        const Vector3& v = store.model_vertices[i];
        text.append(vertex_segment);
        format_uint(i, text);
        append_passing_over_first(x_segment, text);
        format_float(v.x, text);
        text.append(y_segment);
        format_float(v.y, text);
        text.append(z_segment);
        format_float(v.z, text);
        text.append(vertex_end_segment);
    }

    text.append(face_list_segment);
    for (std::uint32_t f = 0; f < store.face_count; ++f) {
        const Face& face = store.faces[f];
        text.append(face_segment);
        format_uint(f, text);
        append_passing_over_first(a_segment, text);
        format_uint(face.a, text);
        text.append(b_segment);
        format_uint(face.b, text);
        text.append(c_segment);
        format_uint(face.c, text);
        text.append(edges_segment);
        text.append(material_segment);
    }
    return text;
}
