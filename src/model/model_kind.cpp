// The kind test on the first two bytes of a model file.
#include "model/model_kind.h"

std::uint8_t model_kind(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x4D && bytes[1] == 0x4D ? model_kind_3ds : model_kind_asc;
}
