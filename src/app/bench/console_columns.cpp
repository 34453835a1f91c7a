/*
 * Asks the terminal on standard error for its width, giving 0 when the query fails.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "app/bench/terminal_width.h"

int console_columns() {
    winsize size{};
    return ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}
