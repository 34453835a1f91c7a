// The system's own wording of a Windows error code (the Windows build only).
#pragma once

#include <string>

// Without the closing full stop and line break; "system error N" for a code without a text.
std::string windows_error_text(unsigned long error);
