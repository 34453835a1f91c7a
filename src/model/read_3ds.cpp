// The 3DS reader: every triangle-mesh object of the file, merged into one mesh in file order.
//
// Only vertex positions and triangle indices are taken; every other chunk is stepped over by
// its length. Hostile files are read safely under these rules:
// - A search for a sub-chunk (the mesh in an object, the vertex and face lists in a mesh)
//   stays inside the chunk that holds it. An object without a mesh is passed over, and a mesh
//   without a face list keeps its vertices; the scan goes on after that object or mesh.
// - Every chunk ends at the latest where its holder ends, and the main chunk at the end of
//   the data. A search that runs into such a cut ends the reading, so a truncated file keeps
//   its complete objects and no object cut short looks like one without a face list.
// - An object is taken whole or not at all. A chunk length below 6, a header or count cut
//   off, records running past their chunk, a face index outside its object, or a vertex or
//   face total past 65,535 ends the reading; the objects before stay.
#include "model/read_3ds.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "model/3ds_chunk_ids.h"
#include "scene/scene_store.h"

namespace {

constexpr std::size_t header_bytes = 6;
constexpr std::size_t list_start = header_bytes + 2;  // header, then the 16-bit count
constexpr std::size_t vertex_record_bytes = 12;
constexpr std::size_t face_record_bytes = 8;  // a, b, c and the flags word

static_assert(sizeof(Vector3) == vertex_record_bytes);

struct Chunk {
    std::size_t start;
    std::size_t end;  // clamped to the end of its holder
    // False when the chunk claims more bytes than its holder has, or than the data have
    // left: a search that reaches its end has then run into the cut, not past its last
    // sub-chunk. A complete chunk inside a cut one is whole.
    bool whole;
};

enum class Search { found, absent, broken };

struct Found {
    Search state;
    Chunk chunk;
};

class ChunkReader {
public:
    explicit ChunkReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint16_t word(std::size_t at) const {
        return static_cast<std::uint16_t>(data_[at] | data_[at + 1] << 8);
    }
    std::uint32_t dword(std::size_t at) const {
        return static_cast<std::uint32_t>(word(at)) | static_cast<std::uint32_t>(word(at + 2)) << 16;
    }
    const std::uint8_t* bytes(std::size_t at) const { return data_.data() + at; }

    // The chunk whose header is at p inside holder; none when its header does not fit or
    // its length is below 6.
    std::optional<Chunk> chunk_at(std::size_t p, const Chunk& holder) const {
        if (p > holder.end || holder.end - p < header_bytes) return std::nullopt;
        const std::size_t length = dword(p + 2);
        if (length < header_bytes) return std::nullopt;
        const std::size_t claimed_end = p + length;
        return Chunk{p, std::min(claimed_end, holder.end), claimed_end <= holder.end};
    }

    // Steps over chunks from p, for as long as the id at p is not id, inside holder.
    Found find(std::size_t p, const Chunk& holder, std::uint16_t id) const {
        while (p < holder.end) {
            const auto chunk = chunk_at(p, holder);
            if (!chunk) return {Search::broken, {}};
            if (word(p) == id) return {Search::found, *chunk};
            p = chunk->end;
        }
        return {holder.whole ? Search::absent : Search::broken, {}};
    }

    // The 16-bit count of a list chunk; none when the count or its records do not fit.
    std::optional<std::uint16_t> list_count(const Chunk& list, std::size_t record_bytes) const {
        if (list.end - list.start < list_start) return std::nullopt;
        const std::uint16_t count = word(list.start + header_bytes);
        if ((list.end - list.start - list_start) / record_bytes < count) return std::nullopt;
        return count;
    }

private:
    std::span<const std::uint8_t> data_;
};

class MeshBuilder {
public:
    explicit MeshBuilder(SceneStore& store) : store_(store) {
        store_.vertex_count = 0;
        store_.face_count = 0;
    }

    bool room_for(std::uint32_t vertices, std::uint32_t faces) const {
        return store_.vertex_count + vertices <= max_mesh_count &&
               store_.face_count + faces <= max_mesh_count;
    }

    // The object's vertex records, copied as they stand.
    void add_vertices(const std::uint8_t* records, std::uint16_t n) {
        std::memcpy(&store_.model_vertices[store_.vertex_count], records, n * vertex_record_bytes);
        store_.vertex_count = static_cast<std::uint16_t>(store_.vertex_count + n);
    }

    // Face records of an object whose vertices begin at index_offset.
    void add_faces(const ChunkReader& reader, std::size_t records, std::uint16_t m,
                   std::uint16_t index_offset) {
        for (std::size_t i = 0; i < m; ++i) {
            const std::size_t at = records + i * face_record_bytes;
            store_.faces[store_.face_count++] = {
                static_cast<std::uint16_t>(reader.word(at) + index_offset),
                static_cast<std::uint16_t>(reader.word(at + 2) + index_offset),
                static_cast<std::uint16_t>(reader.word(at + 4) + index_offset),
            };
        }
    }

    std::uint16_t vertex_count() const { return store_.vertex_count; }

private:
    SceneStore& store_;
};

bool faces_within(const ChunkReader& reader, std::size_t records, std::uint16_t m, std::uint16_t n) {
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t at = records + i * face_record_bytes;
        if (reader.word(at) >= n || reader.word(at + 2) >= n || reader.word(at + 4) >= n) {
            return false;
        }
    }
    return true;
}

// Reads the object chunk and returns where the object scan goes on, or none when the
// reading ends.
std::optional<std::size_t> read_object(const ChunkReader& reader, const Chunk& object,
                                       MeshBuilder& mesh) {
    // The name: every byte up to and including the first zero byte.
    const std::size_t name = object.start + header_bytes;
    const void* zero = std::memchr(reader.bytes(name), 0, object.end - name);
    if (!zero) return object.end;
    const std::size_t after_name = static_cast<const std::uint8_t*>(zero) - reader.bytes(0) + 1;

    const Found triangles = reader.find(after_name, object, mesh_chunk);
    if (triangles.state == Search::broken) return std::nullopt;
    if (triangles.state == Search::absent) return object.end;
    const Chunk& mesh_body = triangles.chunk;

    const Found vertices = reader.find(mesh_body.start + header_bytes, mesh_body, vertex_list_chunk);
    if (vertices.state == Search::broken) return std::nullopt;
    if (vertices.state == Search::absent) return mesh_body.end;
    const auto n = reader.list_count(vertices.chunk, vertex_record_bytes);
    if (!n || !mesh.room_for(*n, 0)) return std::nullopt;
    const std::size_t vertex_records = vertices.chunk.start + list_start;
    // The face list is looked for right after the vertex records, not after the end of the
    // vertex list chunk.
    const std::size_t after_vertices = vertex_records + *n * vertex_record_bytes;

    const Found face_list = reader.find(after_vertices, mesh_body, face_list_chunk);
    if (face_list.state == Search::broken) return std::nullopt;
    const std::uint16_t index_offset = mesh.vertex_count();
    if (face_list.state == Search::absent) {
        mesh.add_vertices(reader.bytes(vertex_records), *n);
        return mesh_body.end;
    }
    const auto m = reader.list_count(face_list.chunk, face_record_bytes);
    const std::size_t face_records = face_list.chunk.start + list_start;
    if (!m || !mesh.room_for(*n, *m) || !faces_within(reader, face_records, *m, *n)) {
        return std::nullopt;
    }
    mesh.add_vertices(reader.bytes(vertex_records), *n);
    mesh.add_faces(reader, face_records, *m, index_offset);
    // The scan goes on from the byte after the last face record: the sub-chunks of the face
    // list, the rest of the mesh and of the object, and the following objects are then met
    // one after another as if they stood at one level.
    return face_records + *m * face_record_bytes;
}

}  // namespace

void read_3ds(std::span<const std::uint8_t> data, SceneStore& store) {
    MeshBuilder mesh(store);
    const ChunkReader reader(data);
    if (data.size() < 2 || reader.word(0) != main_chunk) return;
    // A main chunk that claims more bytes than the file has is read up to the end of the file.
    const auto main = reader.chunk_at(0, Chunk{0, data.size(), true});
    if (!main) return;

    const Found editor = reader.find(header_bytes, *main, editor_chunk);
    if (editor.state != Search::found) return;

    // The object scan runs to the end of the main chunk, not of the editor chunk: the chunks
    // after the editor chunk are stepped over the same way.
    std::size_t p = editor.chunk.start + header_bytes;
    while (p < main->end) {
        const auto chunk = reader.chunk_at(p, *main);
        if (!chunk) return;
        if (reader.word(p) != object_chunk) {
            p = chunk->end;
            continue;
        }
        const auto next = read_object(reader, *chunk, mesh);
        if (!next) return;
        p = *next;
    }
}
