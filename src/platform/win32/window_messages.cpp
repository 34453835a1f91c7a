#include "platform/win32/window_messages.h"

#include <windowsx.h>

namespace {

Message at(MessageKind kind, LPARAM lparam) {
    // x in the low 16 bits, y in the high 16 bits, both signed: a drag outside the window's
    // top left gives negative positions.
    return Message{.kind = kind, .x = static_cast<std::int16_t>(GET_X_LPARAM(lparam)),
                   .y = static_cast<std::int16_t>(GET_Y_LPARAM(lparam))};
}

}  // namespace

WindowMessageHandling handle_window_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
            return {Message{.kind = MessageKind::key_down, .key = static_cast<std::uint32_t>(wparam)}, false};
        case WM_LBUTTONDOWN:
            return {at(MessageKind::left_button_down, lparam), true};
        case WM_MOUSEMOVE:
            return {at(MessageKind::mouse_move, lparam), true};
        case WM_LBUTTONUP:
            return {at(MessageKind::left_button_up, lparam), true};
        case WM_DESTROY:
            return {Message{.kind = MessageKind::destroy}, false};
        default:
            return {std::nullopt, true};
    }
}
