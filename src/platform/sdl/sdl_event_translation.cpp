// The explicit key table and the mouse and window events.
#include "platform/sdl/sdl_event_translation.h"

namespace {

struct KeyMapping {
    SDL_Scancode scancode;
    std::uint32_t key;
};

// Physical keys, so that the keyboard layout does not matter; keypad plus and minus are the
// keypad's own keys, not the main keyboard's.
inline constexpr KeyMapping key_table[] = {
    {SDL_SCANCODE_SPACE, vk_space},       {SDL_SCANCODE_TAB, vk_tab},
    {SDL_SCANCODE_F1, vk_f1},             {SDL_SCANCODE_F2, vk_f2},
    {SDL_SCANCODE_F3, vk_f3},             {SDL_SCANCODE_F4, vk_f4},
    {SDL_SCANCODE_F5, vk_f5},             {SDL_SCANCODE_F6, vk_f6},
    {SDL_SCANCODE_F7, vk_f7},             {SDL_SCANCODE_F8, vk_f8},
    {SDL_SCANCODE_F9, vk_f9},
    {SDL_SCANCODE_KP_PLUS, vk_add},       {SDL_SCANCODE_KP_MINUS, vk_subtract},
    {SDL_SCANCODE_ESCAPE, vk_escape},
};

Message at(MessageKind kind, int x, int y) {
    return Message{.kind = kind, .x = static_cast<std::int16_t>(x),
                   .y = static_cast<std::int16_t>(y)};
}

}  // namespace

std::optional<std::uint32_t> virtual_key_for(SDL_Scancode scancode) {
    for (const KeyMapping& k : key_table) {
        if (k.scancode == scancode) {
            return k.key;
        }
    }
    return std::nullopt;
}

std::optional<Message> translate_event(const SDL_Event& event, std::uint32_t window_id) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (const auto key = virtual_key_for(event.key.keysym.scancode)) {
            return Message{.kind = MessageKind::key_down, .key = *key};
        }
        return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            return at(MessageKind::left_button_down, event.button.x, event.button.y);
        }
        return std::nullopt;
    case SDL_MOUSEBUTTONUP:
        // Without mouse capture a release outside the window belongs to no window and is
        // not seen, so a drag can outlive the button.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.windowID == window_id) {
            return at(MessageKind::left_button_up, event.button.x, event.button.y);
        }
        return std::nullopt;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID == window_id) {
            return at(MessageKind::mouse_move, event.motion.x, event.motion.y);
        }
        return std::nullopt;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return Message{.kind = MessageKind::destroy};
        }
        return std::nullopt;
    case SDL_QUIT:
        // An end request from outside the window (a signal, the session ending).
        return Message{.kind = MessageKind::destroy};
    default:
        return std::nullopt;
    }
}
