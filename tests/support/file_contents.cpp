/*
 * Reads in binary mode, so no byte is translated; a file that fails to open yields no characters,
 * hence an empty result.
 */
#include "support/file_contents.h"

#include <fstream>
#include <iterator>

std::string file_contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    const std::string contents = file_contents(path);
    return {contents.begin(), contents.end()};
}
