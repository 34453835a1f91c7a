// What a reader says about a file besides the mesh it leaves in the store: what it read, what
// it passed over and why, and every place where it stopped or dropped part of the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReadReport {
    std::string reader;  // "3DS", "ASC" or "assimp" with the format assimp took it for
    std::uint32_t objects_read = 0;
    std::uint32_t objects_skipped = 0;  // of those the reader met; one it stopped before is not counted
    // Objects or meshes that hold nothing to draw (a camera, a light, a mesh of points): each
    // with its reason. Nothing of the file's triangles is lost with them.
    std::vector<std::string> passed_over;
    // Triangles or vertices of the file that are not in the mesh: a place where the reader
    // stopped early, an object it skipped, a total past the store's limit. Each with why.
    std::vector<std::string> cuts;
    // Set when the reader refuses the file as a whole (the reason assimp gives).
    std::string refusal;
};

// "the total would pass 65,535 vertices: 1 object of 2 read"
// noun is "object" or "mesh", counted with plural nouns.
std::string limit_cut(const char* total_of, std::uint32_t read, std::uint32_t seen, const char* noun,
                      const char* nouns);

// "1 object", "3 objects"; "1 vertex", "2 vertices"
std::string counted(std::uint32_t count, const char* one, const char* many);
