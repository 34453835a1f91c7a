// The platform on a native window through SDL2: a window titled "Quoravel SSE2" with a fixed
// 900 x 630 client area at screen position (0, 0), shown with no GPU interface in between. On
// X11 the client image lives in a shared-memory image of the window, which present() hands to
// the server without waiting for it; the next drawing waits, if the server is still reading.
// Elsewhere SDL's window surface shows it: where the surface's pixels have the client image's
// format, the image lives in them; otherwise present() converts the image into them. Nothing
// waits for the display's refresh, so only the frame's own cost and its 2 ms sleep bound the
// frame rate.
//
//   auto opened = open_sdl_platform();
//   if (!opened.platform) { report opened.error }
//   Platform& platform = *opened.platform;
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/client_area_platform.h"

struct SDL_Window;
struct SDL_Surface;
class X11SharedImage;
struct SdlPlatformOpening;

class SdlPlatform final : public ClientAreaPlatform {
public:
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void present() override;
    void sleep_ms(int milliseconds) override;

    bool peek_message() override;
    Message get_message() override;
    // The quit message comes before any further input; everything queued behind it is
    // dropped.
    void post_quit_message(int exit_code) override;

    // A modal box with the caption "Error" and an OK button; on standard error as well when
    // no box can be shown.
    void message_box(std::string_view text) override;
    DialogResult open_file_dialog() override;

private:
    friend SdlPlatformOpening open_sdl_platform();
    SdlPlatform() = default;
    // Moves the waiting window-system events the program handles into the queue.
    void take_events();
    // Moves the client image into the pixels that the window is shown from.
    void keep_image_in(std::uint32_t* pixels);
    void before_drawing() override;

    SDL_Window* window_ = nullptr;
    std::unique_ptr<X11SharedImage> shared_image_;  // null where SDL's window surface serves
    SDL_Surface* surface_ = nullptr;                 // the window's own, freed with the window
    bool image_kept_elsewhere_ = false;
    std::deque<Message> queue_;
    std::optional<int> pending_quit_;
    bool told_window_gone_ = false;  // the destroy message for a window destroyed from outside
};

struct SdlPlatformOpening {
    std::unique_ptr<SdlPlatform> platform;  // null when the window could not be made
    std::string error;
};

// Creates and shows the window. Only one may be open at a time. A video driver that shows
// nothing (SDL's off-screen and dummy ones, its fallbacks when no display answers) counts as no
// window. A window destroyed by another client arrives as the destroy message; a connection
// the X server drops ends the process with exit code 0.
SdlPlatformOpening open_sdl_platform();
