/*
 * Holds one mesh as GL buffers and textures and draws it in fixed-function GL. The constructor
 * uploads the data and sets the state common to the modes; prepare() then chooses arrays, texture
 * and shading for one mode, and draw_frame() loads the matrices and issues one draw call. These
 * calls rely on GL state staying bound between them: after bind_positions() alone, or after
 * another scene was used, prepare() has to run again before draw_frame().
 */
#include "app/bench/peer/peer_scene.h"

#include <GL/glext.h>

#include <vector>

#include "pipeline/light_lookup.h"
#include "scene/scene_store.h"

static_assert(sizeof(Face) == 3 * sizeof(std::uint16_t), "the faces serve as the index buffer as they are");

namespace {

constexpr GLubyte fixed_colour[4] = {255, 255, 255, 255};

// GL copies the data, so the caller may free its vectors afterwards, as the constructor does with
// colours and lines.
GLuint buffer_of(GLenum target, const void* data, std::size_t bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

void upload_map(GLuint texture, const std::uint32_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter reads mipmaps; with level 0 alone uploaded, the texture would
    // be incomplete and would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Our pixels are BGRA bytes in memory; the first row is t = 0, as our row 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, map_size, map_size, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

PeerScene::PeerScene(const SceneStore& store) : face_count_(store.face_count) {
    const std::size_t vertices = store.vertex_count;
    position_buffer_ = buffer_of(GL_ARRAY_BUFFER, store.model_vertices, vertices * sizeof(Vector3));
    normal_buffer_ = buffer_of(GL_ARRAY_BUFFER, store.vertex_normals, vertices * sizeof(Vector3));
    tex_coord_buffer_ = buffer_of(GL_ARRAY_BUFFER, store.tex_coords, vertices * sizeof(TexCoord));
    // The lights as the first frame shows them, fixed from then on.
    std::vector<GLubyte> colours;
    colours.reserve(vertices * 4);
    for (std::size_t v = 0; v < vertices; ++v) {
        const std::uint32_t light = corner_light(store.light_map, store.vertex_normals[v]);
        // The light is split from 0xRRGGBB into bytes in red, green, blue order: 0x204060 becomes
        // 32, 64, 96, with alpha 255.
        colours.insert(colours.end(), {static_cast<GLubyte>(light >> 16), static_cast<GLubyte>(light >> 8),
                                       static_cast<GLubyte>(light), 255});
    }
    colour_buffer_ = buffer_of(GL_ARRAY_BUFFER, colours.data(), colours.size());
    face_buffer_ = buffer_of(GL_ELEMENT_ARRAY_BUFFER, store.faces, face_count_ * sizeof(Face));
    std::vector<std::uint16_t> lines;
    lines.reserve(face_count_ * 2);
    for (std::uint32_t f = 0; f < face_count_; ++f) lines.insert(lines.end(), {store.faces[f].a, store.faces[f].b});
    line_buffer_ = buffer_of(GL_ELEMENT_ARRAY_BUFFER, lines.data(), lines.size() * sizeof(std::uint16_t));
    glGenTextures(2, textures_);
    upload_map(textures_[0], store.texture);
    upload_map(textures_[1], store.spot_map);

    glViewport(0, 0, view_width, view_height);
    glDepthRange(0.0, 1.0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glEnable(GL_DEPTH_TEST);
    // The smaller depth wins, and the clear to 1.0 is the farthest; at equal depth the pixel drawn
    // first stays.
    glDepthFunc(GL_LESS);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
}

PeerScene::~PeerScene() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const GLuint buffers[] = {position_buffer_, normal_buffer_, colour_buffer_, tex_coord_buffer_, face_buffer_,
                              line_buffer_};
    glDeleteBuffers(6, buffers);
    glDeleteTextures(2, textures_);
}

void PeerScene::bind_positions() {
    // An array left enabled from an earlier scene would read from a deleted buffer, which GL
    // turns into a read from address 0.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, position_buffer_);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The pointer call captures the buffer bound at this moment, with nullptr as offset 0 into it,
    // so the unbinding below does not detach the positions.
    glVertexPointer(3, GL_FLOAT, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void PeerScene::prepare(RenderMode mode) {
    work_ = peer_work(mode);
    bind_positions();
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    // Set anew on each preparation, because drawing with a colour array can leave the current
    // colour undefined.
    glColor4ubv(fixed_colour);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();

    switch (work_.colouring) {
        case PeerColouring::fixed_colour:
            break;
        case PeerColouring::face_colours:
        case PeerColouring::vertex_colours:
            // Flat shading gives the whole triangle the colour of its last corner, so the vertex
            // colours serve as face colours without another buffer.
            if (work_.colouring == PeerColouring::face_colours) glShadeModel(GL_FLAT);
            glBindBuffer(GL_ARRAY_BUFFER, colour_buffer_);
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
            break;
        case PeerColouring::normal_map:
        case PeerColouring::texture: {
            const bool normals = work_.colouring == PeerColouring::normal_map;
            glBindBuffer(GL_ARRAY_BUFFER, normals ? normal_buffer_ : tex_coord_buffer_);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            if (normals) {
                glTexCoordPointer(3, GL_FLOAT, sizeof(Vector3), nullptr);
            } else {
                glTexCoordPointer(2, GL_SHORT, sizeof(TexCoord), nullptr);
                // Texel 256 of 512 becomes 0.5. The normal map's matrix depends on the rotation
                // instead, so draw_frame() loads it per frame.
                glLoadMatrixf(texel_texture_matrix().data());
            }
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, textures_[normals ? 1 : 0]);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            break;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Stays bound: glDrawElements in draw_frame() reads its indices from this buffer, nullptr
    // meaning offset 0.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, work_.primitive == PeerPrimitive::lines ? line_buffer_ : face_buffer_);
}

void PeerScene::draw_frame(const PeerMatrices& matrices) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(matrices.projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(matrices.modelview.data());
    if (work_.colouring == PeerColouring::normal_map) {
        glMatrixMode(GL_TEXTURE);
        // Without rotation a normal x of -1 gives s = 0 and one of 1 gives 510 / 512, so a unit
        // normal stays within the map.
        glLoadMatrixf(normal_map_texture_matrix(matrices.modelview).data());
    }
    switch (work_.primitive) {
        case PeerPrimitive::points:
            // Drawn per face corner, so a vertex shared by four faces is drawn four times.
            glDrawElements(GL_POINTS, static_cast<GLsizei>(face_count_ * 3), GL_UNSIGNED_SHORT, nullptr);
            break;
        case PeerPrimitive::triangles:
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(face_count_ * 3), GL_UNSIGNED_SHORT, nullptr);
            break;
        case PeerPrimitive::lines:
            glDrawElements(GL_LINES, static_cast<GLsizei>(face_count_ * 2), GL_UNSIGNED_SHORT, nullptr);
            break;
    }
}
