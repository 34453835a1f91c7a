// The SDL2 backend is a shared module of its own, loaded only when the program opens its
// window: the window system's, audio and GL libraries that SDL brings stay out of headless runs,
// the sheet and the bench. The module has one entry point, found by this name.
#pragma once

#include "platform/native_window.h"

inline constexpr const char* window_module_entry = "quoravel_open_window";

// Creates and shows the window as open_native_window does.
extern "C" void quoravel_open_window(NativeWindowOpening& opening);
