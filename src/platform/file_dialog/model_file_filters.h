// The filters the model file dialog offers, in order; the first is the initial one.
#pragma once

#include <string_view>

struct FileFilter {
    std::string_view name;
    std::string_view pattern;
};

// "All files (*.*)" means every file, as it does where that name comes from; the glob "*.*" of
// the Linux dialogs would hide files without a dot, so the pattern is "*".
inline constexpr FileFilter model_file_filters[] = {
    {"3ds objects (*.3ds)", "*.3ds"},
    {"asc objects (*.asc)", "*.asc"},
    {"All files (*.*)", "*"},
};
