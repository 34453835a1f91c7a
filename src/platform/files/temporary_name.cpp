/*
 * Draws a random name without looking for an existing file, so creating it must detect a clash.
 */
#include "platform/files/temporary_name.h"

#include <random>

std::string temporary_name_beside(const std::string& path) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = path + ".tmp-";
    // The array's closing zero is left out: 37 - 1 = 36 characters.
    for (int i = 0; i < 6; ++i) name += letters[random() % (sizeof letters - 1)];
    return name;
}
