// The filters the model file dialog offers, in order; the first is the initial one.
#pragma once

#include <string_view>

struct FileFilter {
    std::string_view name;
    std::string_view patterns;  // globs separated by single spaces
};

// "All files (*.*)" means every file, as it does where that name comes from; the glob "*.*" of
// the Linux dialogs would hide files without a dot, so the pattern is "*". The dialogs match
// globs case-sensitively, and files from other systems are often named in capitals.
inline constexpr FileFilter model_file_filters[] = {
    {"3ds objects (*.3ds)", "*.3ds *.3DS"},
    {"asc objects (*.asc)", "*.asc *.ASC"},
    {"All files (*.*)", "*"},
};
