/*
 * Builds the name in one pass, where each dropped character makes the next kept one a capital.
 */
#include "support/case_names.h"

#include <cctype>

std::string case_name(std::string_view text) {
    std::string name;
    bool word_start = true;
    for (const char c : text) {
        // isalnum and toupper are undefined for negative char values.
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            word_start = true;
            continue;
        }
        name += word_start ? static_cast<char>(std::toupper(byte)) : c;
        word_start = false;
    }
    return name;
}
