// The kind test on the first two bytes of a model file, then its extension.
#include "model/model_kind.h"

#include "model/assimp/assimp_formats.h"
#include "model/file_extension.h"

ModelKind model_kind(std::span<const std::uint8_t> bytes, std::string_view path) {
    if (bytes.size() >= 2 && bytes[0] == 0x4D && bytes[1] == 0x4D) return ModelKind::three_ds;
    return assimp_reads_extension(lower_case_extension(path)) ? ModelKind::assimp : ModelKind::asc;
}
