// The dump files through the POSIX calls.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "app/frame_dump.h"
#include "model/export_file.h"

int write_bgra_pixels(const std::filesystem::path& path, const std::uint32_t* pixels, int pixel_count) {
    const std::vector<std::uint8_t> bytes = bgra_bytes(pixels, pixel_count);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    int error = write_all_bytes(fd, bytes);
    // Closing can be the first step to report a failed write, so its error counts too, but it does
    // not replace an earlier one.
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}
