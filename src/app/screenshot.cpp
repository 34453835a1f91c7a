#include "app/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "platform/platform.h"
#include "platform/png_writer.h"

namespace {

constexpr int max_screenshots = 10'000;

std::optional<std::filesystem::path> next_free_name() {
    for (int number = 0; number < max_screenshots; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "quoravel-%04d.png", number);
        std::error_code error;
        if (!std::filesystem::exists(name, error) && !error) return std::filesystem::absolute(name);
    }
    return std::nullopt;
}

}  // namespace

void save_screenshot(const Platform& platform) {
    const auto path = next_free_name();
    if (!path) {
        std::cerr << "quoravel: no screenshot saved: quoravel-0000.png to quoravel-9999.png all exist in "
                  << std::filesystem::current_path().string() << "\n";
        return;
    }
    const PngWriteResult result = write_png(path->string(), platform.client_pixels().data(), client_width, client_height);
    if (!result.written) {
        std::cerr << "quoravel: no screenshot saved: " << result.error << "\n";
        return;
    }
    std::cout << "quoravel: saved " << path->string() << std::endl;
}
