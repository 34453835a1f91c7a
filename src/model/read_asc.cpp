// The ASC reader: hunts forward through the bytes for keywords and the numbers after them.
// It does not parse lines; everything between the keywords is ignored.
//
// Text that ends inside a search ends the reading. The counts that stay are the vertices and
// faces actually read, so a declared count larger than the list stops at what is there, and
// a face is kept only when all three of its indices name a vertex that was read.
#include "model/read_asc.h"

#include <optional>
#include <string_view>

#include "scene/scene_store.h"
#include "model/ascii_numbers.h"

namespace {

class AscCursor {
public:
    explicit AscCursor(std::span<const std::uint8_t> text) : text_(text) {}

    void advance(std::size_t n) { p_ += n; }

    // Moves p to the next place where the bytes are keyword (p itself included).
    bool search(std::string_view keyword) {
        for (; p_ < text_.size() && text_.size() - p_ >= keyword.size(); ++p_) {
            if (matches_at(p_, keyword)) return true;
        }
        return false;
    }

    // "Vertices" is found as "Vert" followed by "ices"; a "Vert" without it is passed by.
    bool search_vertices() {
        while (search("Vert")) {
            if (matches_at(p_ + 4, "ices")) return true;
            ++p_;
        }
        return false;
    }

    // Advances by one, then on until the byte at p is a digit.
    bool skip_to_digit() {
        ++p_;
        for (; p_ < text_.size(); ++p_) {
            if (is_ascii_digit(text_[p_])) return true;
        }
        return false;
    }

    // From a digit, moves p to the last digit of its run.
    void to_last_digit() {
        while (p_ + 1 < text_.size() && is_ascii_digit(text_[p_ + 1])) ++p_;
    }

    // Skip to a digit and over its run; the value of the run, p at its last digit.
    std::optional<std::uint32_t> next_uint() {
        if (!skip_to_digit()) return std::nullopt;
        to_last_digit();
        return parse_ascii_uint(text_, p_);
    }

    // Advances by one, then on until the byte at p can start a coordinate; p stays at that
    // first character, so the next search starts inside the number.
    std::optional<float> next_coordinate() {
        ++p_;
        for (; p_ < text_.size(); ++p_) {
            const std::uint8_t c = text_[p_];
            if (c == '-' || c == '.' || is_ascii_digit(c)) {
                return static_cast<float>(parse_ascii_float(text_, p_));
            }
        }
        return std::nullopt;
    }

private:
    bool matches_at(std::size_t at, std::string_view keyword) const {
        if (at > text_.size() || text_.size() - at < keyword.size()) return false;
        for (std::size_t i = 0; i < keyword.size(); ++i) {
            if (text_[at + i] != static_cast<std::uint8_t>(keyword[i])) return false;
        }
        return true;
    }

    std::span<const std::uint8_t> text_;
    std::size_t p_ = 0;
};

struct DeclaredCounts {
    std::uint16_t vertices;
    std::uint16_t faces;
};

// "Vertices" and its count, "Face" and its count; counts are 16-bit, so taken modulo 65,536.
std::optional<DeclaredCounts> read_counts(AscCursor& cursor) {
    if (!cursor.search_vertices()) return std::nullopt;
    cursor.advance(7);  // the last letter of "Vertices"
    const auto vertices = cursor.next_uint();
    if (!vertices || !cursor.search("Face")) return std::nullopt;
    cursor.advance(3);
    const auto faces = cursor.next_uint();
    if (!faces) return std::nullopt;
    return DeclaredCounts{static_cast<std::uint16_t>(*vertices), static_cast<std::uint16_t>(*faces)};
}

std::optional<Vector3> read_vertex(AscCursor& cursor) {
    cursor.advance(1);
    if (!cursor.search("Vert")) return std::nullopt;
    float xyz[3];
    const std::string_view letters[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        cursor.advance(1);
        if (!cursor.search(letters[i])) return std::nullopt;
        const auto value = cursor.next_coordinate();
        if (!value) return std::nullopt;
        xyz[i] = *value;
    }
    return Vector3{xyz[0], xyz[1], xyz[2]};
}

std::optional<Face> read_face(AscCursor& cursor) {
    cursor.advance(1);
    if (!cursor.search("Face") || !cursor.next_uint()) return std::nullopt;  // its own number
    std::uint16_t index[3];
    for (auto& value : index) {
        const auto digits = cursor.next_uint();
        if (!digits) return std::nullopt;
        value = static_cast<std::uint16_t>(*digits);
        // The next index is looked for from the third character after this one's last
        // digit: "A:1 B:2" reads as written, "1,2" would lose the 2.
        cursor.advance(2);
    }
    return Face{index[0], index[1], index[2]};
}

}  // namespace

void read_asc(std::span<const std::uint8_t> data, SceneStore& store) {
    store.vertex_count = 0;
    store.face_count = 0;
    AscCursor cursor(data);
    const auto declared = read_counts(cursor);
    if (!declared || !cursor.search("Vert")) return;  // the "Vertex list:" header
    cursor.advance(1);

    for (std::uint32_t i = 0; i < declared->vertices; ++i) {
        const auto vertex = read_vertex(cursor);
        if (!vertex) return;
        store.model_vertices[store.vertex_count++] = *vertex;
    }

    cursor.advance(1);
    if (!cursor.search("Face")) return;  // the "Face list:" header
    for (std::uint32_t i = 0; i < declared->faces; ++i) {
        const auto face = read_face(cursor);
        if (!face || face->a >= store.vertex_count || face->b >= store.vertex_count ||
            face->c >= store.vertex_count) {
            return;
        }
        store.faces[store.face_count++] = *face;
    }
}
