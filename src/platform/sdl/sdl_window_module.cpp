// The window module's entry point.
#include "platform/sdl/sdl_window_module.h"

#include "platform/sdl/sdl_platform.h"

extern "C" void quoravel_open_window(NativeWindowOpening& opening) {
    SdlPlatformOpening opened = open_sdl_platform();
    // Ownership of the platform moves to the caller; after a failure the pointer is null.
    opening = {std::move(opened.platform), std::move(opened.error)};
}
