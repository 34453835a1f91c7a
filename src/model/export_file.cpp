// Whole-file replacement through a temporary file and rename.
#include "model/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool report_failure(const std::string& path, int error) {
    std::fprintf(stderr, "Could not export %s: %s\n", path.c_str(), std::strerror(error));
    return false;
}

// write() may take fewer bytes than asked, for instance when the disk fills up mid-way.
bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool export_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The temporary file lies in the same folder, so the rename never crosses file systems
    // and readers see either the old file or the whole new one.
    std::string temp_name = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp_name.data());
    if (fd < 0) return report_failure(path, errno);

    // mkstemp creates the file private to its owner; an export is an ordinary file.
    const bool written = ::fchmod(fd, 0644) == 0 && write_all(fd, bytes);
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp_name.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp_name.c_str());
        return report_failure(path, error);
    }
    return true;
}
