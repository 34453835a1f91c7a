#include "app/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/files/new_file_name.h"
#include "platform/files/temporary_name.h"
#include "platform/platform.h"
#include "platform/png_writer.h"

namespace {

constexpr int max_screenshots = 10'000;

std::string screenshot_name(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "quoravel-%04d.png", number);
    return name;
}

}  // namespace

// The picture is written whole under a temporary name and then given the lowest free number
// in one step that fails when the name is taken, so that two programs pressing F9 in one
// folder never share a file, and a symbolic link at a name is skipped rather than followed.
void save_screenshot(const Platform& platform) {
    const std::string temporary = temporary_name_beside(screenshot_name(0));
    const PngWriteResult result = write_png(temporary, platform.client_pixels().data(), client_width, client_height);
    if (!result.written) {
        std::cerr << "quoravel: no screenshot saved: " << result.error << "\n";
        return;
    }
    std::string error;
    for (int number = 0; number < max_screenshots; ++number) {
        const std::string name = screenshot_name(number);
        const NewName outcome = give_new_name(temporary, name, error);
        if (outcome == NewName::given) {
            std::cout << "quoravel: saved " << std::filesystem::absolute(name).string() << std::endl;
            return;
        }
        if (outcome == NewName::failed) break;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (!error.empty()) {
        std::cerr << "quoravel: no screenshot saved: cannot name " << temporary << ": " << error << "\n";
        return;
    }
    std::cerr << "quoravel: no screenshot saved: quoravel-0000.png to quoravel-9999.png all exist in "
              << std::filesystem::current_path().string() << "\n";
}
