#pragma once

// A 2D texture as the game's tools see it: a size and its texels, rows from the bottom, left
// to right. A stand-in until the engine layer has texture objects of its own; the renderer
// backend reads the pixels as they are.

#include "platform/math/Color.h"

#include <cstdint>
#include <vector>

namespace Quarnwell::Utils::Engine {

struct Texture2D {
    int32_t width = 0;                      // texels per row
    int32_t height = 0;                     // rows
    std::vector<platform::Color32> pixels;  // width * height, rows from the bottom
};

}  // namespace Quarnwell::Utils::Engine
