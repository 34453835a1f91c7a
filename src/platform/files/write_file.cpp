// Whole writes through the POSIX calls.
#include "platform/files/write_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int write_all_bytes(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        // If 4 of 10 bytes were taken, the next call starts at the fifth with 6 left.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

int write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = write_all_bytes(fd, bytes);
    // Closing happens even after a failed write, and its own error counts only when no earlier one
    // is there to report.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}
