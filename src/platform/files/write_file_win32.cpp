// Whole writes through the C run-time's unbuffered calls, which report failures as errno.
#include "platform/files/write_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

int write_all_bytes(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const int written = _write(fd, bytes.data(), static_cast<unsigned>(bytes.size()));
        if (written < 0) return errno;
        // Drops what was taken, so the loop ends only once the last byte is accepted.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

int write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // Without _O_BINARY the run-time would write each line feed as a carriage return and line
    // feed, changing the bytes.
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    int error = write_all_bytes(fd, bytes);
    // The descriptor is closed on failure too, and the write's error outranks that of closing.
    if (_close(fd) != 0 && error == 0) error = errno;
    return error;
}
