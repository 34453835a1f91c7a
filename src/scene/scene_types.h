// Plain records shared by every subsystem: positions, screen points, faces, lights.
#pragma once

#include <cstdint>

struct Vector3 {
    float x;
    float y;
    float z;
};

// A projected vertex in pixels of the 900 x 600 view: x to the right, y downwards,
// (0, 0) the top-left pixel. Coordinates that overflow 16 bits are -32,768.
struct ScreenPoint {
    std::int16_t x;
    std::int16_t y;
};

// Three vertex indices, corners in stored order.
struct Face {
    std::uint16_t a;
    std::uint16_t b;
    std::uint16_t c;
};

// Texel coordinates, u the column and v the row.
struct TexCoord {
    std::int16_t u;
    std::int16_t v;
};

// A point of the profile editor panel, in panel pixels.
struct PanelPoint {
    std::int16_t x;
    std::int16_t y;
};

// Colour weights in the order blue, green, red, fourth; the fourth is carried and never read.
struct ColourQuad {
    std::uint16_t blue;
    std::uint16_t green;
    std::uint16_t red;
    std::uint16_t fourth;
};

struct LightRecord {
    Vector3 direction;
    ColourQuad diffuse;
    ColourQuad ambient;
    ColourQuad specular;
    // 255 selects the specular power 64, anything else the power 8.
    std::uint16_t exponent_select;
};
