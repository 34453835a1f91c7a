// The window of the build's own window system: SDL2 on Linux, Win32 on Windows. The window run
// asks for it here, so that it names no backend.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

struct NativeWindowOpening {
    std::unique_ptr<Platform> platform;  // null when no window could be made
    std::string error;                   // then: why
};

// Creates and shows the window titled "Quoravel SSE2" with its 900 x 630 client area at screen
// position (0, 0). Only one may be open at a time.
NativeWindowOpening open_native_window();
