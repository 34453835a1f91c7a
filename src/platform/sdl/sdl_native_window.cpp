// On Linux the native window is the SDL2 one.
#include "platform/native_window.h"
#include "platform/sdl/sdl_platform.h"

NativeWindowOpening open_native_window() {
    SdlPlatformOpening opened = open_sdl_platform();
    return {std::move(opened.platform), std::move(opened.error)};
}
