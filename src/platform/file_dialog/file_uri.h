// The local path of a file:// URI, as the desktop portal returns a chosen file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "file:///home/a%20b/x.3ds" gives "/home/a b/x.3ds"; "file://localhost/..." is local too. Any
// other scheme or host, a broken %-escape or an escaped NUL gives nothing.
std::optional<std::string> path_from_file_uri(std::string_view uri);
