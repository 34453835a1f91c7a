/*
 * Tries the console first, then COLUMNS; a zero, malformed text or a number above 10,000 there
 * ends in 80.
 */
#include "app/bench/terminal_width.h"

#include <cstdlib>

#include "app/decimal_number.h"

int terminal_width() {
    if (const int columns = console_columns(); columns > 0) return columns;
    const char* variable = std::getenv("COLUMNS");
    const auto columns = variable ? parse_number(variable, 10'000) : std::nullopt;
    return columns && *columns > 0 ? static_cast<int>(*columns) : 80;
}
