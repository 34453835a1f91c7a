// The fields of one line of a tab-separated table (MANIFEST.tsv, FORMATS.tsv).
#pragma once

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t')) fields.push_back(field);
    return fields;
}
