/*
 * Draws a textured line by handing the shared depth-tested stepping a fresh shader, which holds
 * that line's running depth and map position.
 */
#include "raster/modes/mapped_line.h"

void draw_mapped_line(const MappedCorner& a, const MappedCorner& b, const std::uint32_t* map,
                      std::uint32_t* color_buffer, std::int32_t* depth_buffer, RowBand band) {
    MappedLineVectorShader shader{map};
    draw_depth_tested_line(a, b, shader, color_buffer, depth_buffer, band);
}
