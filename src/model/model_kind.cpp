// The kind test on the first two bytes of a model file.
#include "model/model_kind.h"

ModelKind model_kind(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x4D && bytes[1] == 0x4D ? ModelKind::three_ds
                                                                     : ModelKind::asc;
}
