// Which window messages the program sees, and as what; everything else is the system's.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/platform.h"

struct WindowMessageHandling {
    std::optional<Message> message;  // what the main loop hands to the program, if anything
    bool default_handling;           // whether DefWindowProcA also sees the message
};

// Key-downs carry the virtual-key code, every key alike (the program ignores keys it has no
// command for), and are not passed on. The left button and mouse moves carry the pointer's
// client position, signed, and are passed on. The window's destruction is the program's alone.
// Everything else goes to the default handler only.
WindowMessageHandling handle_window_message(UINT message, WPARAM wparam, LPARAM lparam);
