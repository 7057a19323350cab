#pragma once
// A picture in memory: 8-bit RGB, rows from the top down, as screenshots and PNG files hold it.

#include <cstdint>
#include <vector>

namespace platform {

struct Image {
    int width = 0;             // pixels
    int height = 0;            // pixels
    std::vector<uint8_t> rgb;  // width * height * 3 bytes, top row first

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y counted from the top.
    const uint8_t* Pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

}  // namespace platform
