// `quoravel convert IN OUT [--normalised]`: the mesh as the program loads IN, written as OUT.
#pragma once

#include <string>

// .3ds and .asc by the program's own writers (byte for byte what F8 writes for the same mesh),
// OBJ, PLY, STL and glTF through assimp where the build has it. The mesh is the one read from
// IN, or with normalised the one the window shows (centred and scaled). OUT, and any file it
// refers to, is replaced whole or not at all; OUT naming IN itself is refused. 0, or 1 after a
// message on standard error.
int run_convert(const std::string& in, const std::string& out, bool normalised);
