// Render mode 9: depth-tested lines whose colour runs between the two ends.
#include "raster/modes/gouraud_line.h"

void draw_gouraud_line(const GouraudCorner& a, const GouraudCorner& b,
                       std::uint32_t* color_buffer, std::int32_t* depth_buffer, RowBand band) {
    GouraudLineVectorShader shader;
    draw_depth_tested_line(a, b, shader, color_buffer, depth_buffer, band);
}
