// The build without assimp: the program's own .3ds and .asc files only.
#include "model/assimp/assimp_formats.h"

bool assimp_reads_extension(std::string_view /*extension*/) { return false; }

ReadReport read_through_assimp(std::span<const std::uint8_t> /*data*/, const std::string& /*path*/,
                               SceneStore& /*store*/) {
    ReadReport report;
    report.reader = "assimp";
    report.refusal = "this build reads no formats through assimp";
    return report;
}

bool assimp_writes_extension(std::string_view /*extension*/) { return false; }

AssimpExport write_through_assimp(const SceneStore& /*store*/, const std::string& /*out_path*/) {
    return {{}, "this build writes only .3ds and .asc files (it was built without assimp)"};
}
