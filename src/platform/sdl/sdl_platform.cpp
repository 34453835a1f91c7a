// The SDL2 window, its presentation and its message queue.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>

#include "platform/file_dialog/model_file_dialog.h"
#include "platform/sdl/message_queue.h"
#include "platform/sdl/sdl_event_translation.h"

namespace {

constexpr const char* window_title = "Quoravel SSE2";

std::string display_variable() {
    const char* name = std::getenv("DISPLAY");
    return name != nullptr ? "DISPLAY is \"" + std::string(name) + "\"" : std::string("DISPLAY is not set");
}

// Xlib calls its handlers as plain functions, so what they watch and learn lives here.
Display* watched_display = nullptr;
::Window watched_window = 0;
bool watched_window_gone = false;
XErrorHandler earlier_error_handler = nullptr;

// Another client (the window manager, xdotool) may destroy the window; the requests that still
// name it, or that the renderer makes for it afterwards, then fail. That is the window being
// closed, not a failure of the program.
int on_x_error(Display* display, XErrorEvent* error) {
    if (watched_window != 0 && (watched_window_gone || error->resourceid == watched_window)) {
        watched_window_gone = true;
        return 0;
    }
    return earlier_error_handler != nullptr ? earlier_error_handler(display, error) : 0;
}

// The server dropped the connection (a "kill" from the window manager): no further request
// can reach it, so the program ends here as after a closed window.
int on_x_connection_lost(Display* /*display*/) {
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

void watch_x11_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched_display = info.info.x11.display;
    watched_window = info.info.x11.window;
    watched_window_gone = false;
    earlier_error_handler = XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

}  // namespace

SdlPlatformOpening open_sdl_platform() {
    // No vertical sync; no automatic mouse capture during a drag (a release outside the window
    // stays unseen); the click that activates the window is delivered like any other; closing
    // the window is a window event rather than a quit of its own.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The frame is drawn by the program already, so the renderer only copies it to the window.
    // SDL's own copy into a shared-memory image of the window does that without an OpenGL
    // driver, whose swap is not safe on a window that another client has just destroyed, and
    // without the driver's rendering threads.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {nullptr, std::string("cannot start the video system: ") + SDL_GetError()};
    }
    // SDL falls back to these when no window system answers; the program would then run on
    // with nothing on screen and nobody able to end it.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return {nullptr, "no display can be reached (" + display_variable() + "; SDL found only its \"" + driver +
                             "\" video driver)"};
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform);
    // Not resizable, so the window manager offers no sizing border and no maximise.
    p->window_ = SDL_CreateWindow(window_title, 0, 0, client_width, client_height,
                                  SDL_WINDOW_SHOWN);
    if (p->window_ != nullptr) {
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, 0);
    }
    if (p->renderer_ != nullptr) {
        // The client image's pixels are 0x00RRGGBB: a format whose top byte is not shown.
        p->texture_ = SDL_CreateTexture(p->renderer_, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, client_width, client_height);
    }
    if (p->texture_ == nullptr) {
        return {nullptr, std::string("cannot create the window: ") + SDL_GetError()};
    }
    watch_x11_window(p->window_);
    p->image_in_texture_ = p->keep_image_in_texture();
    p->present();
    return {std::move(p), ""};
}

bool SdlPlatform::keep_image_in_texture() {
    // SDL 2 gives a streaming texture one pixel buffer for its life and hands it out at every
    // lock, though it does not promise to: the lock, unlock and lock again here show whether
    // this renderer does, and the image's first pixel, written between them, whether the
    // memory keeps what was drawn.
    void* first = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &first, &pitch) != 0) return false;
    const std::span<const std::uint32_t> image = client_image().pixels();
    *static_cast<std::uint32_t*>(first) = image[0];
    SDL_UnlockTexture(texture_);
    void* again = nullptr;
    if (SDL_LockTexture(texture_, nullptr, &again, &pitch) != 0) return false;
    if (again != first || pitch != client_width * static_cast<int>(sizeof(std::uint32_t)) ||
        *static_cast<std::uint32_t*>(again) != image[0]) {
        SDL_UnlockTexture(texture_);
        return false;
    }
    auto* pixels = static_cast<std::uint32_t*>(again);
    std::copy(image.begin(), image.end(), pixels);
    backend_client_image().move_to(pixels);
    return true;
}

SdlPlatform::~SdlPlatform() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // The errors of destroying a window that is already gone arrive while on_x_error still
    // handles them, not after SDL has put back its own handler.
    if (watched_display != nullptr) XSync(watched_display, False);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    watched_display = nullptr;
    watched_window = 0;
}

void SdlPlatform::present() {
    if (image_in_texture_) {
        SDL_UnlockTexture(texture_);
    } else {
        SDL_UpdateTexture(texture_, nullptr, client_image().pixels().data(),
                          client_width * static_cast<int>(sizeof(std::uint32_t)));
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (image_in_texture_) {
        // The same memory again, as the opening found, with the picture still in it.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            backend_client_image().move_to(static_cast<std::uint32_t*>(pixels));
        }
    }
}

void SdlPlatform::sleep_ms(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }

void SdlPlatform::take_events() {
    if (watched_window_gone && !told_window_gone_) {
        told_window_gone_ = true;
        enqueue_message(queue_, Message{.kind = MessageKind::destroy});
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (const auto message = translate_event(event, SDL_GetWindowID(window_))) {
            enqueue_message(queue_, *message);
        }
    }
}

bool SdlPlatform::peek_message() {
    if (pending_quit_) {
        return true;
    }
    take_events();
    return !queue_.empty();
}

Message SdlPlatform::get_message() {
    if (pending_quit_) {
        const Message quit{.kind = MessageKind::quit, .exit_code = *pending_quit_};
        pending_quit_.reset();
        return quit;
    }
    while (queue_.empty()) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) {
            // The event system failed, so no input can arrive any more: end as a closed
            // window would.
            return Message{.kind = MessageKind::destroy};
        }
        if (const auto message = translate_event(event, SDL_GetWindowID(window_))) {
            enqueue_message(queue_, *message);
        }
    }
    const Message next = queue_.front();
    queue_.pop_front();
    return next;
}

void SdlPlatform::post_quit_message(int exit_code) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    queue_.clear();
    pending_quit_ = exit_code;
}

void SdlPlatform::message_box(std::string_view text) {
    const std::string message(text);
    if (SDL_ShowSimpleMessageBox(0, "Error", message.c_str(), window_) != 0) {
        std::cerr << "Error: " << message << '\n';
    }
}

DialogResult SdlPlatform::open_file_dialog() { return open_model_file_dialog(); }
