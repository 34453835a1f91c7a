// How many columns the terminal on standard error has, so that a line rewritten in place never
// wraps (a wrapped line leaves its first part behind at every carriage return).
#pragma once

// The terminal's own width; else COLUMNS when it holds a positive number; else 80.
int terminal_width();

// The width the operating system gives for standard error's terminal, 0 when it gives none.
int console_columns();
