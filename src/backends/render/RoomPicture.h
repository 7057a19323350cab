#pragma once

// The room's pictures (the marker on the table, the posters): SVG files rasterised into
// square textures. The desktop reads the SVG with librsvg; the browser build reads the
// picture the native build rasterised from it when the site was made.

#include <cstdint>
#include <string>
#include <vector>

namespace backends::render {

// `file` rasterised to size x size RGBA texels, rows from the top, over white paper; false
// when it cannot be read.
bool RasterizeRoomPicture(const std::string& file, int size, std::vector<uint8_t>& rgba);

}  // namespace backends::render
