// F8: the current mesh exported as "object.asc" and "object.3ds".
#pragma once

struct SceneStore;

// Writes "object.asc" and "object.3ds" into the current folder, replacing both or neither: a
// failure leaves the previous pair in place and reports one line per file on standard error; a
// success prints one line naming both files by their full paths on standard output.
void write_exports(const SceneStore& store);
