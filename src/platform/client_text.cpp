// Text in the window system's default look: black glyphs on an opaque white background, every
// character one cell of the embedded 8 x 16 font.
#include "platform/client_image.h"
#include "platform/image_text.h"

namespace {

inline constexpr std::uint32_t text_colour = 0x000000;
inline constexpr std::uint32_t text_background = 0xFFFFFF;

}  // namespace

void ClientImage::text_out(int x, int y, std::string_view text) {
    draw_text({pixels_, client_width, client_height}, x, y, text, text_colour, text_background);
}
