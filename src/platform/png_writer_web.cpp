// PNG output without libpng, which the WebAssembly build has not: the rows go into the file
// uncompressed, in deflate's stored blocks. The file is larger, the image the same.
#include "platform/png_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/files/write_file.h"

namespace {

// Builds a whole PNG file in memory and then writes it with one call. write_png lays out the rows,
// stored_zlib wraps them in stored blocks followed by a checksum, and put_chunk frames each part
// with length, type and CRC. Chunks are appended in file order, so the header must come first and
// the end marker last.
std::uint32_t crc32_of(const std::uint8_t* bytes, std::size_t count) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Eight steps, one per bit, fold in the reflected CRC-32 polynomial, so a table entry
            // covers a whole byte.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) c = table[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put_chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers type and data but not the length, so its range starts here, after the four
    // length bytes.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32_of(out.data() + start, out.size() - start));
}

// The zlib stream of the bytes in stored blocks of at most 65535 bytes each.
std::vector<std::uint8_t> stored_zlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    do {
        // A block's length field has 16 bits: 70000 bytes become a block of 65535, flagged 0, and
        // a last one of 4465, flagged 1.
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        z.push_back(last ? 1 : 0);
        // Length and complement go low byte first, unlike put_u32: 4465 is 0x1171, stored as 71 11
        // and then 8E EE.
        z.push_back(static_cast<std::uint8_t>(length));
        z.push_back(static_cast<std::uint8_t>(length >> 8));
        z.push_back(static_cast<std::uint8_t>(~length));
        z.push_back(static_cast<std::uint8_t>(~length >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes. The remainder at each step keeps both sums below 65521,
    // so each fits its 16-bit half: the single byte 5 gives a = 6 and b = 6, stored as 0x00060006.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put_u32(z, (b << 16) | a);
    return z;
}

}  // namespace

PngWriteResult write_png(const std::string& path, const std::uint32_t* pixels, int width,
                         int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return {false, "cannot write PNG file " + path + ": the image is empty"};
    }
    // Each row: filter type 0 (none), then the pixels as R, G, B.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + static_cast<std::size_t>(width) * 3));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive, no interlace
    put_chunk(file, "IHDR", header);
    put_chunk(file, "IDAT", stored_zlib(raw));
    put_chunk(file, "IEND", {});
    if (const int error = write_file(path, file)) {
        return {false, "cannot write PNG file " + path + ": " + std::strerror(error)};
    }
    return {true, ""};
}
