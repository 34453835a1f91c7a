// Decoding of file URIs.
#include "platform/file_dialog/file_uri.h"

namespace {

// Checks the scheme and host, then copies the path byte by byte, turning each percent escape into
// one byte through hex_value, whose -1 marks a character that is no hex digit.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> path_from_file_uri(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme)) {
        return std::nullopt;
    }
    std::string_view rest = uri.substr(scheme.size());
    // The slash after the host stays, since it is the root of the path and the next check requires
    // it.
    if (rest.starts_with("localhost/")) {
        rest.remove_prefix(std::string_view("localhost").size());
    }
    if (!rest.starts_with('/')) {
        return std::nullopt;
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // An escape cut off by the end of the text counts as a bad digit.
        const int high = i + 1 < rest.size() ? hex_value(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? hex_value(rest[i + 2]) : -1;
        // A NUL would end the path early for every system call that takes it.
        if (high < 0 || low < 0 || high * 16 + low == 0) {
            return std::nullopt;
        }
        // For "%20" this is 2 * 16 + 0 = 32, a space.
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}
