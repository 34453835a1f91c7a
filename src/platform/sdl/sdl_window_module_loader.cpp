// On Linux the native window is the SDL2 one, in the window module beside the program: in the
// build tree and once installed, at the same path relative to the program's own folder.
#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/native_window.h"
#include "platform/sdl/sdl_window_module.h"

NativeWindowOpening open_native_window() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {nullptr, "cannot find the program's own folder: " + error.message()};
    const std::filesystem::path module = program.parent_path() / QUORAVEL_WINDOW_MODULE;
    // Loaded once for the process and never unloaded: the platform it makes runs its code.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return {nullptr, std::string("cannot load the window module: ") + dlerror()};
    const auto entry = reinterpret_cast<decltype(&quoravel_open_window)>(dlsym(handle, window_module_entry));
    if (entry == nullptr) return {nullptr, std::string("the window module has no entry point: ") + dlerror()};
    NativeWindowOpening opening;
    entry(opening);
    return opening;
}
