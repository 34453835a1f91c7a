// The trail effect: the previous image smears outward and darkens by one step per channel.
#pragma once

#include <cstdint>

// Fades the 900 x 600 colour buffer in place, passes times. The buffer must start on a
// 16-byte boundary: the pass walks it in aligned groups of four pixels.
void fade_color_buffer(std::uint32_t* color_buffer, int passes);

// The same pass one pixel at a time, byte by byte; it checks the vector pass.
void fade_color_buffer_plain(std::uint32_t* color_buffer, int passes);
