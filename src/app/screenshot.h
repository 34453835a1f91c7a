// F9: the client area saved as a picture into the current folder.
#pragma once

class Platform;

// Saves the client area as it was last drawn to "quoravel-NNNN.png", the lowest number whose
// file does not exist yet, and prints its full path on standard output, or the reason on
// standard error.
void save_screenshot(const Platform& platform);
