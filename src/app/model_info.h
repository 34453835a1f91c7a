// `quoravel info MODEL... [--json]`: what each file holds, as the program reads it.
#pragma once

#include <string>
#include <vector>

// For each file: the reader, the objects read and skipped, the vertices and faces, the bounding
// box before normalisation, and every cut with its reason; as text or as one JSON array. 0, or
// 1 when any file cannot be read.
int run_info(const std::vector<std::string>& models, bool json);
