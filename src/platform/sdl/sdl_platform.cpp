// The SDL2 window, its presentation and its message queue.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <iostream>

#include "platform/file_dialog/model_file_dialog.h"
#include "platform/sdl/message_queue.h"
#include "platform/sdl/sdl_event_translation.h"

namespace {

constexpr const char* window_title = "Quoravel SSE2";

}  // namespace

SdlPlatformOpening open_sdl_platform() {
    // No vertical sync; no automatic mouse capture during a drag (a release outside the window
    // stays unseen); the click that activates the window is delivered like any other; closing
    // the window is a window event rather than a quit of its own.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {nullptr, std::string("cannot start the video system: ") + SDL_GetError()};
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
    p->present();
    return {std::move(p), ""};
}

SdlPlatform::~SdlPlatform() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::present() {
    SDL_UpdateTexture(texture_, nullptr, client_image().pixels().data(),
                      client_width * static_cast<int>(sizeof(std::uint32_t)));
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlPlatform::sleep_ms(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }

void SdlPlatform::take_events() {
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
