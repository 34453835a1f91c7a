// What the program needs of a window system: a 900 x 630 client area that it draws into,
// one message queue, a text writer, a message box and the open-file dialog. Each backend
// (a native window, or an image in memory for tests and benchmarks) implements this.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int client_width = 900;
inline constexpr int client_height = 630;

// Virtual-key codes of the keys the program handles.
enum VirtualKey : std::uint32_t {
    vk_tab = 0x09,
    vk_escape = 0x1B,
    vk_space = 0x20,
    vk_add = 0x6B,
    vk_subtract = 0x6D,
    vk_f1 = 0x70,
    vk_f2 = 0x71,
    vk_f3 = 0x72,
    vk_f4 = 0x73,
    vk_f5 = 0x74,
    vk_f6 = 0x75,
    vk_f7 = 0x76,
    vk_f8 = 0x77,
    vk_f9 = 0x78,
};

enum class MessageKind {
    key_down,          // key: the virtual-key code; auto-repeats arrive as further key-downs
    left_button_down,  // x, y: client coordinates of the pointer
    mouse_move,
    left_button_up,
    destroy,           // the window was closed
    quit,              // posted by post_quit_message; ends the main loop
    other,             // a window-system message the platform handled itself (a repaint, say);
                       // it takes its frame's turn like any other
};

struct Message {
    MessageKind kind;
    std::uint32_t key = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    int exit_code = 0;
};

struct DialogResult {
    enum class Status { chosen, cancelled, unavailable };
    Status status;
    std::string path;     // the chosen file when status is chosen
    std::string details;  // when unavailable: why, and which packages provide a dialog
};

struct Rect {
    int x;
    int y;
    int width;
    int height;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Scales the source rectangle of a top-down 32-bit image (row length image_width) into
    // the destination rectangle of the client area, clipped to the client area. The
    // platform's default stretch mode applies; the top byte of each pixel is not shown.
    virtual void stretch_image(const std::uint32_t* pixels, int image_width, int image_height,
                               Rect source, Rect destination) = 0;
    // Fills a client rectangle with one colour (0x00RRGGBB).
    virtual void fill_rect(Rect area, std::uint32_t rgb) = 0;
    // Writes the characters at a client position, black on an opaque white background.
    virtual void text_out(int x, int y, std::string_view text) = 0;
    // The client area as drawn so far, 900 x 630 pixels 0x00RRGGBB, top row first.
    virtual std::span<const std::uint32_t> client_pixels() const = 0;
    // Shows the finished client area (the frame's copies and text) to the user.
    virtual void present() = 0;
    virtual void sleep_ms(int milliseconds) = 0;

    // True if a message is waiting; does not remove it.
    virtual bool peek_message() = 0;
    // Takes the next message, waiting for one if none is queued.
    virtual Message get_message() = 0;
    virtual void post_quit_message(int exit_code) = 0;

    // A modal box with an OK button and the platform's default caption.
    virtual void message_box(std::string_view text) = 0;
    // The open-file dialog with the three model filters. Choosing a file makes its folder the
    // current folder, so that exports land beside the model.
    virtual DialogResult open_file_dialog() = 0;
};
