// The dump files through the C run-time's unbuffered calls, which report failures as errno.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "app/frame_dump.h"

int write_bgra_pixels(const std::filesystem::path& path, const std::uint32_t* pixels, int pixel_count) {
    const std::vector<std::uint8_t> bytes = bgra_bytes(pixels, pixel_count);
    // Without _O_BINARY the run-time would turn each byte of value 10 into the pair 13 10 and so
    // spoil the pixels.
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    int error = 0;
    // One _write may take fewer bytes than it was offered, so each pass goes on from done.
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const int written = _write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
        if (written < 0) {
            error = errno;
        } else {
            done += static_cast<std::size_t>(written);
        }
    }
    if (_close(fd) != 0 && error == 0) error = errno;
    return error;
}
