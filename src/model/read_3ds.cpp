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
// - An object is taken whole or not at all. A face index outside its object skips that
//   object, and the scan goes on after its face records as after any other object. A chunk
//   length below 6, a header or count cut off, records running past their chunk, or a vertex
//   or face total past 65,535 ends the reading; the objects before stay.
// Each of these is told in the report: where the reading stopped and why, which objects were
// skipped or passed over and why.
#include "model/read_3ds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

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
    std::string why;  // when broken
};

std::string hex_id(std::uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", id);
    return text;
}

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
    std::size_t size() const { return data_.size(); }

    // The chunk whose header is at p inside holder; none when its header does not fit or
    // its length is below 6.
    std::optional<Chunk> chunk_at(std::size_t p, const Chunk& holder) const {
        if (p > holder.end || holder.end - p < header_bytes) return std::nullopt;
        const std::size_t length = dword(p + 2);
        if (length < header_bytes) return std::nullopt;
        const std::size_t claimed_end = p + length;
        return Chunk{p, std::min(claimed_end, holder.end), claimed_end <= holder.end};
    }

    // Why chunk_at(p, holder) gave none.
    std::string no_chunk_at(std::size_t p, const Chunk& holder) const {
        if (p > holder.end || holder.end - p < header_bytes) {
            return "the chunk header at byte " + std::to_string(p) + " is cut off by the end of " +
                   (holder.end == data_.size() ? "the file" : "the chunk holding it");
        }
        return "the chunk " + hex_id(word(p)) + " at byte " + std::to_string(p) + " gives its length as " +
               std::to_string(dword(p + 2)) + ", less than its own 6-byte header";
    }

    // Why a search ran into the end of a chunk that is cut.
    std::string cut_off(const Chunk& chunk) const {
        const std::size_t claimed = dword(chunk.start + 2);
        return "the chunk " + hex_id(word(chunk.start)) + " at byte " + std::to_string(chunk.start) + " claims " +
               std::to_string(claimed) + " bytes, past the end of " +
               (chunk.start + claimed > data_.size() ? "the file at byte " + std::to_string(data_.size())
                                                     : std::string("the chunk holding it"));
    }

    // Steps over chunks from p, for as long as the id at p is not id, inside holder.
    Found find(std::size_t p, const Chunk& holder, std::uint16_t id) const {
        while (p < holder.end) {
            const auto chunk = chunk_at(p, holder);
            if (!chunk) return {Search::broken, {}, no_chunk_at(p, holder)};
            if (word(p) == id) return {Search::found, *chunk, {}};
            p = chunk->end;
        }
        if (holder.whole) return {Search::absent, {}, {}};
        return {Search::broken, {}, cut_off(holder)};
    }

    // The 16-bit count of a list chunk; none when the count or its records do not fit.
    std::optional<std::uint16_t> list_count(const Chunk& list, std::size_t record_bytes) const {
        if (list.end - list.start < list_start) return std::nullopt;
        const std::uint16_t count = word(list.start + header_bytes);
        if ((list.end - list.start - list_start) / record_bytes < count) return std::nullopt;
        return count;
    }

    // Why list_count(list, record_bytes) gave none.
    // record is "vertex" or "face", records its plural.
    std::string list_cut(const Chunk& list, const char* record, const char* records) const {
        if (!list.whole) return cut_off(list);
        const std::string at = "the " + std::string(record) + " list at byte " + std::to_string(list.start);
        if (list.end - list.start < list_start) return at + " ends before its count";
        return at + " claims " + std::to_string(word(list.start + header_bytes)) + " " + records + ", more than its " +
               std::to_string(list.end - list.start) + " bytes hold";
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

    // Which total, vertices or faces, would pass 65,535 with these added; none when both fit.
    const char* total_passed_by(std::uint32_t vertices, std::uint32_t faces) const {
        if (store_.vertex_count + vertices > max_mesh_count) return "vertices";
        if (store_.face_count + faces > max_mesh_count) return "faces";
        return nullptr;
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
    std::uint16_t face_count() const { return store_.face_count; }

private:
    SceneStore& store_;
};

// The first face record naming a vertex outside the object's n: "face 7 names vertex 8 of 8".
std::optional<std::string> face_outside(const ChunkReader& reader, std::size_t records, std::uint16_t m,
                                        std::uint16_t n) {
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t at = records + i * face_record_bytes;
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint16_t index = reader.word(at + 2 * corner);
            if (index >= n) {
                return "face " + std::to_string(i) + " names vertex " + std::to_string(index) + " of " +
                       std::to_string(n);
            }
        }
    }
    return std::nullopt;
}

// The object's name as the report quotes it: printable bytes as they are, others as "?".
std::string quoted_name(const std::uint8_t* name, std::size_t length) {
    std::string text = "object \"";
    for (std::size_t i = 0; i < std::min<std::size_t>(length, 64); ++i) {
        text += name[i] >= 0x20 && name[i] < 0x7F ? static_cast<char>(name[i]) : '?';
    }
    return text + (length > 64 ? "...\"" : "\"");
}

// What reading one object came to.
struct ObjectOutcome {
    enum class Kind { read, passed_over, skipped, stopped, total_passed } kind;
    std::size_t next = 0;  // where the object scan goes on (not after stopped)
    std::string note;      // why, for every kind but read and total_passed
    const char* total = nullptr;  // total_passed: "vertices" or "faces"
};

ObjectOutcome read_object(const ChunkReader& reader, const Chunk& object, MeshBuilder& mesh) {
    using Kind = ObjectOutcome::Kind;
    // The name: every byte up to and including the first zero byte.
    const std::size_t name = object.start + header_bytes;
    const void* zero = std::memchr(reader.bytes(name), 0, object.end - name);
    if (!zero) {
        return {Kind::skipped, object.end,
                "the object at byte " + std::to_string(object.start) + " has no zero byte ending its name; object skipped"};
    }
    const std::size_t after_name = static_cast<const std::uint8_t*>(zero) - reader.bytes(0) + 1;
    const std::string called = quoted_name(reader.bytes(name), after_name - 1 - name);

    const Found triangles = reader.find(after_name, object, mesh_chunk);
    if (triangles.state == Search::broken) return {Kind::stopped, 0, triangles.why};
    if (triangles.state == Search::absent) return {Kind::passed_over, object.end, called + ": no triangle mesh"};
    const Chunk& mesh_body = triangles.chunk;

    const Found vertices = reader.find(mesh_body.start + header_bytes, mesh_body, vertex_list_chunk);
    if (vertices.state == Search::broken) return {Kind::stopped, 0, vertices.why};
    if (vertices.state == Search::absent) {
        return {Kind::passed_over, mesh_body.end, called + ": its triangle mesh has no vertex list"};
    }
    const auto n = reader.list_count(vertices.chunk, vertex_record_bytes);
    if (!n) return {Kind::stopped, 0, reader.list_cut(vertices.chunk, "vertex", "vertices")};
    if (const char* total = mesh.total_passed_by(*n, 0)) return {Kind::total_passed, object.end, {}, total};
    const std::size_t vertex_records = vertices.chunk.start + list_start;
    // The face list is looked for right after the vertex records, not after the end of the
    // vertex list chunk.
    const std::size_t after_vertices = vertex_records + *n * vertex_record_bytes;

    const Found face_list = reader.find(after_vertices, mesh_body, face_list_chunk);
    if (face_list.state == Search::broken) return {Kind::stopped, 0, face_list.why};
    const std::uint16_t index_offset = mesh.vertex_count();
    if (face_list.state == Search::absent) {
        mesh.add_vertices(reader.bytes(vertex_records), *n);
        return {Kind::read, mesh_body.end, {}};
    }
    const auto m = reader.list_count(face_list.chunk, face_record_bytes);
    if (!m) return {Kind::stopped, 0, reader.list_cut(face_list.chunk, "face", "faces")};
    if (const char* total = mesh.total_passed_by(*n, *m)) return {Kind::total_passed, object.end, {}, total};
    const std::size_t face_records = face_list.chunk.start + list_start;
    // The scan goes on from the byte after the last face record: the sub-chunks of the face
    // list, the rest of the mesh and of the object, and the following objects are then met
    // one after another as if they stood at one level.
    const std::size_t after_faces = face_records + *m * face_record_bytes;
    if (const auto outside = face_outside(reader, face_records, *m, *n)) {
        return {Kind::skipped, after_faces, called + ": " + *outside + "; object skipped"};
    }
    mesh.add_vertices(reader.bytes(vertex_records), *n);
    mesh.add_faces(reader, face_records, *m, index_offset);
    return {Kind::read, after_faces, {}};
}

// The object scan, from the first sub-chunk of the editor chunk to the end of the main chunk.
class ObjectScan {
public:
    ObjectScan(const ChunkReader& reader, const Chunk& main, MeshBuilder& mesh, ReadReport& report)
        : reader_(reader), main_(main), mesh_(mesh), report_(report) {}

    void run(std::size_t p) {
        while (p < main_.end) {
            const auto chunk = reader_.chunk_at(p, main_);
            if (!chunk) return stop(reader_.no_chunk_at(p, main_));
            if (reader_.word(p) != object_chunk) {
                p = chunk->end;
                continue;
            }
            ++objects_seen_;
            // Past the limit the rest of the objects are only counted, for the report.
            if (total_passed_) {
                p = chunk->end;
                continue;
            }
            ObjectOutcome outcome = read_object(reader_, *chunk, mesh_);
            switch (outcome.kind) {
                case ObjectOutcome::Kind::read:
                    ++report_.objects_read;
                    break;
                case ObjectOutcome::Kind::passed_over:
                    report_.passed_over.push_back(std::move(outcome.note));
                    break;
                case ObjectOutcome::Kind::skipped:
                    report_.cuts.push_back(std::move(outcome.note));
                    break;
                case ObjectOutcome::Kind::stopped:
                    return stop(outcome.note);
                case ObjectOutcome::Kind::total_passed:
                    total_passed_ = outcome.total;
                    break;
            }
            p = outcome.next;
        }
        // A file cut short inside the main chunk is read up to its end.
        if (!main_.whole) return stop(reader_.cut_off(main_));
        finish();
    }

private:
    void stop(const std::string& why) {
        report_.cuts.push_back("read " + counted(mesh_.vertex_count(), "vertex", "vertices") + " and " +
                               counted(mesh_.face_count(), "face", "faces") + ", then stopped: " + why);
        finish();
    }

    void finish() {
        report_.objects_skipped = objects_seen_ - report_.objects_read;
        if (total_passed_) {
            report_.cuts.push_back(limit_cut(total_passed_, report_.objects_read, objects_seen_, "object", "objects"));
        }
    }

    const ChunkReader& reader_;
    const Chunk& main_;
    MeshBuilder& mesh_;
    ReadReport& report_;
    std::uint32_t objects_seen_ = 0;
    const char* total_passed_ = nullptr;
};

}  // namespace

ReadReport read_3ds(std::span<const std::uint8_t> data, SceneStore& store) {
    ReadReport report;
    report.reader = "3DS";
    MeshBuilder mesh(store);
    const ChunkReader reader(data);
    if (data.size() < 2 || reader.word(0) != main_chunk) {
        report.cuts.push_back("the file does not start with the main chunk 4D4D");
        return report;
    }
    // A main chunk that claims more bytes than the file has is read up to the end of the file.
    const Chunk file{0, data.size(), true};
    const auto main = reader.chunk_at(0, file);
    if (!main) {
        report.cuts.push_back(reader.no_chunk_at(0, file));
        return report;
    }

    const Found editor = reader.find(header_bytes, *main, editor_chunk);
    if (editor.state == Search::absent) report.cuts.push_back("the main chunk holds no editor chunk 3D3D");
    if (editor.state == Search::broken) report.cuts.push_back("no editor chunk 3D3D: " + editor.why);
    if (editor.state != Search::found) return report;

    // The object scan runs to the end of the main chunk, not of the editor chunk: the chunks
    // after the editor chunk are stepped over the same way.
    ObjectScan(reader, *main, mesh, report).run(editor.chunk.start + header_bytes);
    return report;
}
