// The ASC reader: hunts forward through the bytes for keywords and the numbers after them.
// It does not parse lines; everything between the keywords is ignored.
//
// Text that ends inside a search ends the reading. The counts that stay are the vertices and
// faces actually read: a declared vertex count larger than the list stops at what is there and
// goes on to the face list, and a face is kept only when all three of its indices name a
// vertex that was read. A count over 65,535 does not fit the mesh and is refused, not wrapped.
// Each of these is told in the report.
#include "model/read_asc.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "scene/scene_store.h"
#include "model/ascii_numbers.h"

namespace {

class AscCursor {
public:
    explicit AscCursor(std::span<const std::uint8_t> text) : text_(text) {}

    void advance(std::size_t n) { p_ += n; }
    std::size_t position() const { return p_; }
    void move_to(std::size_t p) { p_ = p; }

    // The text from first to p, the last digit of a count: "Vertices: 70000".
    std::string quote(std::size_t first) const {
        std::string text;
        for (std::size_t i = first; i <= p_ && i < text_.size(); ++i) {
            text += text_[i] >= 0x20 && text_[i] < 0x7F ? static_cast<char>(text_[i]) : ' ';
        }
        return text;
    }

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
    std::string vertices_text;  // "Vertices: 8", as the text writes it
    std::string faces_text;
};

// "Vertices" and its count, "Face" and its count. The counts are 16-bit: one over 65,535 is
// refused with a note.
std::optional<DeclaredCounts> read_counts(AscCursor& cursor, ReadReport& report) {
    if (!cursor.search_vertices()) {
        report.cuts.push_back("ASC: no \"Vertices\" count; nothing read");
        return std::nullopt;
    }
    const std::size_t vertices_start = cursor.position();
    cursor.advance(7);  // the last letter of "Vertices"
    const auto vertices = cursor.next_uint();
    if (!vertices) {
        report.cuts.push_back("ASC: no number after \"Vertices\"; nothing read");
        return std::nullopt;
    }
    const std::string vertices_text = cursor.quote(vertices_start);
    if (!cursor.search("Face")) {
        report.cuts.push_back("ASC: no \"Faces\" count after \"" + vertices_text + "\"; nothing read");
        return std::nullopt;
    }
    const std::size_t faces_start = cursor.position();
    cursor.advance(3);
    const auto faces = cursor.next_uint();
    if (!faces) {
        report.cuts.push_back("ASC: no number after \"Faces\"; nothing read");
        return std::nullopt;
    }
    const std::string faces_text = cursor.quote(faces_start);
    for (const auto& [count, text] : {std::pair{*vertices, vertices_text}, std::pair{*faces, faces_text}}) {
        if (count > max_mesh_count) {
            report.cuts.push_back("ASC: \"" + text + "\" is over 65,535; nothing read");
            return std::nullopt;
        }
    }
    return DeclaredCounts{static_cast<std::uint16_t>(*vertices), static_cast<std::uint16_t>(*faces), vertices_text,
                          faces_text};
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

// The three indices as written: one past 65,535 names no vertex, rather than wrapping round to one.
std::optional<std::array<std::uint32_t, 3>> read_face(AscCursor& cursor) {
    cursor.advance(1);
    if (!cursor.search("Face") || !cursor.next_uint()) return std::nullopt;  // its own number
    std::array<std::uint32_t, 3> index{};
    for (auto& value : index) {
        const auto digits = cursor.next_uint();
        if (!digits) return std::nullopt;
        value = *digits;
        // The next index is looked for from the third character after this one's last
        // digit: "A:1 B:2" reads as written, "1,2" would lose the 2.
        cursor.advance(2);
    }
    return index;
}

}  // namespace

ReadReport read_asc(std::span<const std::uint8_t> data, SceneStore& store) {
    ReadReport report;
    report.reader = "ASC";
    store.vertex_count = 0;
    store.face_count = 0;
    AscCursor cursor(data);
    const auto declared = read_counts(cursor, report);
    if (!declared) return report;
    if (!cursor.search("Vert")) {  // the "Vertex list:" header
        report.cuts.push_back("ASC: no vertex list after \"" + declared->faces_text + "\"; nothing read");
        return report;
    }
    cursor.advance(1);

    for (std::uint32_t i = 0; i < declared->vertices; ++i) {
        const std::size_t before = cursor.position();
        const auto vertex = read_vertex(cursor);
        if (!vertex) {
            // The face list is looked for from the last vertex read, as after a complete list.
            cursor.move_to(before);
            report.cuts.push_back("ASC: \"" + declared->vertices_text + "\", but the text holds " +
                                  counted(store.vertex_count, "vertex", "vertices"));
            break;
        }
        store.model_vertices[store.vertex_count++] = *vertex;
    }
    if (store.vertex_count > 0) report.objects_read = 1;

    cursor.advance(1);
    if (!cursor.search("Face")) {  // the "Face list:" header
        if (declared->faces > 0) report.cuts.push_back("ASC: no face list after the vertices; no face read");
        return report;
    }
    std::uint32_t dropped = 0;
    std::uint32_t i = 0;
    for (; i < declared->faces; ++i) {
        const auto face = read_face(cursor);
        if (!face) break;
        const auto [a, b, c] = *face;
        if (a >= store.vertex_count || b >= store.vertex_count || c >= store.vertex_count) {
            ++dropped;
            continue;
        }
        store.faces[store.face_count++] = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                           static_cast<std::uint16_t>(c)};
    }
    if (i < declared->faces) {
        report.cuts.push_back("ASC: \"" + declared->faces_text + "\", but the text holds " +
                              counted(i, "face", "faces"));
    }
    if (dropped > 0) {
        report.cuts.push_back("ASC: " + std::to_string(dropped) + " of " + counted(i, "face", "faces") +
                              (dropped == 1 ? " names" : " name") + " a vertex past the " +
                              std::to_string(store.vertex_count) + " read; dropped");
    }
    return report;
}
