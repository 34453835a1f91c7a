/*
 * Takes the lower-cased extension from a path, leaving dots in folder names aside.
 */
#include "model/file_extension.h"

#include <cctype>

std::string lower_case_extension(std::string_view path) {
    // Stopping at separators too makes "v1.2/box" end at the slash and give an empty result.
    const auto dot = path.find_last_of("./\\");
    if (dot == std::string_view::npos || path[dot] != '.') return {};
    std::string extension(path.substr(dot + 1));
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}
