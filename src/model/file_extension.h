// The extension that picks a model file's format.
#pragma once

#include <string>
#include <string_view>

// The part of the file name after its last dot, in lower case: "obj" for "Box.OBJ"; empty for
// a name without a dot.
std::string lower_case_extension(std::string_view path);
