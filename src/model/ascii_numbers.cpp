// Digit runs and decimal coordinates of ASC text.
#include "model/ascii_numbers.h"

namespace {

// Nine entries also bound the result: at most 999,999,999, which fits in 32 bits.
constexpr std::uint32_t powers_of_ten[9] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
};

}  // namespace

std::uint32_t parse_ascii_uint(std::span<const std::uint8_t> text, std::size_t last_digit) {
    std::uint32_t value = 0;
    // p stays one past the next digit to read, so reaching the start of text shows as 0 before
    // text[p - 1] could wrap. "x45" adds 5 * 1, then 4 * 10, and stops at the x.
    std::size_t p = last_digit + 1;
    for (std::uint32_t power : powers_of_ten) {
        if (p == 0 || !is_ascii_digit(text[p - 1])) break;
        --p;
        value += static_cast<std::uint32_t>(text[p] - '0') * power;
    }
    return value;
}

double parse_ascii_float(std::span<const std::uint8_t> text, std::size_t first) {
    std::size_t p = first;
    const bool negative = p < text.size() && text[p] == '-';
    if (negative) ++p;
    double value = 0.0;
    for (; p < text.size() && is_ascii_digit(text[p]); ++p) {
        value = value * 10.0 + (text[p] - '0');
    }
    if (p < text.size() && text[p] == '.') {
        ++p;
        double scale = 1.0;
        // Dividing by a growing power of ten places each digit: ".25" adds 2 / 10, then 5 / 100.
        for (int k = 1; k <= 7 && p < text.size() && is_ascii_digit(text[p]); ++k, ++p) {
            scale *= 10.0;
            value += (text[p] - '0') / scale;
        }
    }
    return negative ? -value : value;
}
