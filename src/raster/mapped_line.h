// Render modes 11 and 12: depth-tested lines whose pixels are texels of a 512 x 512 map.
#pragma once

#include <cstdint>

#include "raster/row_band.h"
#include "raster/mapped_corner.h"

// Draws nothing unless both ends lie inside the 900 x 600 view. Either end may come first.
// Every drawn pixel is the texel at its map position, its top byte included.
void draw_mapped_line(const MappedCorner& a, const MappedCorner& b, const std::uint32_t* map,
                      std::uint32_t* color_buffer,
                      std::int32_t* depth_buffer, RowBand band = whole_view);
