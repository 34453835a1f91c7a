// The platform on a native window through SDL2: a window titled "Quoravel SSE2" with a fixed
// 900 x 630 client area at screen position (0, 0). The client image lives in the locked pixels
// of a streaming texture, so the frame's copies land where present() shows them from, with no
// copy in between. No vertical sync, so only the frame's own cost and its 2 ms sleep bound the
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
struct SDL_Renderer;
struct SDL_Texture;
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
    // Locks the texture and keeps the client image in its pixels. False (the image staying in
    // memory of its own, uploaded by present) when the pixels come with gaps between rows or
    // a second lock does not hand out the same memory with the picture in it.
    bool keep_image_in_texture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool image_in_texture_ = false;  // the texture is locked, the client image in its pixels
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
