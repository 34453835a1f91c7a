// The one reading of a number on the program's command line.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

// Plain decimal digits within 0 to max: no sign, base prefix or blank, so that a typo such as
// "-1" cannot wrap round to an endless run.
inline std::optional<std::uint64_t> parse_number(std::string_view text, std::uint64_t max) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || value > max) return std::nullopt;
    return value;
}
