// The wording the readers share.
#include "model/read_report.h"

// Zero takes the plural: a count of 0 gives "0 objects".
std::string counted(std::uint32_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string limit_cut(const char* total_of, std::uint32_t read, std::uint32_t seen, const char* noun,
                      const char* nouns) {
    // The noun agrees with read, not with seen; starting from a std::string lets + join the char
    // pointers.
    return std::string("the total would pass 65,535 ") + total_of + ": " + counted(read, noun, nouns) + " of " +
           std::to_string(seen) + " read";
}
