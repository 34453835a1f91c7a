/*
 * Gives a mode's name without its trailing spaces.
 */
#include "app/bench/bench_columns.h"

#include "pipeline/render_modes.h"

std::string trimmed_mode_name(RenderMode mode) {
    std::string name(render_mode_name(mode));
    // A name of spaces only finds npos, and npos + 1 is 0, so everything is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}
