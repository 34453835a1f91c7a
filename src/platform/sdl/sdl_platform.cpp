// The SDL2 window, its presentation and its message queue.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <span>

#include "platform/file_dialog/model_file_dialog.h"
#include "platform/sdl/message_queue.h"
#include "platform/sdl/sdl_event_translation.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11_shared_image.h"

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
// name it, or that presenting makes for it afterwards, then fail. That is the window being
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

// The installed icon (desktop/quoravel.svg) in pixels, for the title bar and the task list.
void set_window_icon(SDL_Window* window) {
    constexpr int pitch = window_icon_size * static_cast<int>(sizeof(std::uint32_t));
    // SDL only reads the pixels: it copies them into the window's icon property.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(window_icon_pixels),
                                                           window_icon_size, window_icon_size, 32, pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;  // the window manager's own icon then stands in
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// libwayland, asked for a compositor where XDG_RUNTIME_DIR is not set, prints its own error
// line before the program can say anything. Without that folder or an absolute WAYLAND_DISPLAY
// no compositor's socket can be named, so SDL is asked to try its other video drivers only.
void leave_out_unreachable_wayland() {
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (std::getenv("XDG_RUNTIME_DIR") != nullptr || (wayland_display != nullptr && wayland_display[0] == '/')) {
        return;
    }
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (driver == "wayland") continue;
        drivers += (drivers.empty() ? "" : ",") + driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The client image's pixels are 0x00RRGGBB, rows without gaps: where the surface's are the
// same, the frame is drawn straight into them.
bool holds_client_pixels(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(&surface) &&
           surface.pitch == client_width * static_cast<int>(sizeof(std::uint32_t));
}

struct X11Window {
    Display* display;
    ::Window window;
};

std::optional<X11Window> x11_window_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

void watch_x11_window(X11Window x11) {
    watched_display = x11.display;
    watched_window = x11.window;
    watched_window_gone = false;
    earlier_error_handler = XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

}  // namespace

SdlPlatformOpening open_sdl_platform() {
    // No automatic mouse capture during a drag (a release outside the window stays unseen);
    // the click that activates the window is delivered like any other; closing the window is
    // a window event rather than a quit of its own.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The frame is drawn by the program already, so where no shared image of the X window
    // serves, SDL's window surface only shows it. Without this hint SDL puts that surface on a
    // texture of an OpenGL driver, which loads the driver and its rendering threads for a
    // copy, and whose swap is not safe on a window that another client has just destroyed.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    leave_out_unreachable_wayland();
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
    if (p->window_ == nullptr) return {nullptr, std::string("cannot create the window: ") + SDL_GetError()};
    set_window_icon(p->window_);
    const std::optional<X11Window> x11 = x11_window_of(p->window_);
    if (x11) p->shared_image_ = X11SharedImage::open(x11->display, x11->window);
    if (p->shared_image_) {
        p->keep_image_in(p->shared_image_->pixels());
    } else {
        p->surface_ = SDL_GetWindowSurface(p->window_);
        if (p->surface_ == nullptr) return {nullptr, std::string("cannot create the window: ") + SDL_GetError()};
        if (holds_client_pixels(*p->surface_)) p->keep_image_in(static_cast<std::uint32_t*>(p->surface_->pixels));
    }
    if (x11) watch_x11_window(*x11);
    p->present();
    return {std::move(p), ""};
}

void SdlPlatform::keep_image_in(std::uint32_t* pixels) {
    const std::span<const std::uint32_t> image = client_image().pixels();
    std::copy(image.begin(), image.end(), pixels);
    backend_client_image().move_to(pixels);
    image_kept_elsewhere_ = true;
}

SdlPlatform::~SdlPlatform() {
    shared_image_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // The errors of destroying a window that is already gone arrive while on_x_error still
    // handles them, not after SDL has put back its own handler.
    if (watched_display != nullptr) XSync(watched_display, False);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    watched_display = nullptr;
    watched_window = 0;
}

void SdlPlatform::before_drawing() {
    if (shared_image_) shared_image_->wait_until_read();
}

void SdlPlatform::present() {
    if (shared_image_) {
        shared_image_->put();
        return;
    }
    // SDL lets the surface go only when the window's size changes, which for this fixed-size
    // window only another client can force; its pixels stay allocated until the next
    // SDL_GetWindowSurface, which is never called again, so the image keeps drawing into live
    // memory and only the picture on screen stops changing.
    if (!image_kept_elsewhere_) {
        SDL_ConvertPixels(client_width, client_height, SDL_PIXELFORMAT_RGB888, client_image().pixels().data(),
                          client_width * static_cast<int>(sizeof(std::uint32_t)), surface_->format->format,
                          surface_->pixels, surface_->pitch);
    }
    SDL_UpdateWindowSurface(window_);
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
