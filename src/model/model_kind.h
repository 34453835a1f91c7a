// Which reader a loaded model file goes to.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "scene/settings.h"

// 3DS when the first two bytes, read as a little-endian word, are 0x4D4D ("MM"); otherwise
// assimp when the path's extension is one assimp reads (any case, .3ds excepted); every other
// file, one shorter than two bytes included, is handed to the ASC reader.
ModelKind model_kind(std::span<const std::uint8_t> bytes, std::string_view path = {});
