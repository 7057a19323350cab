// png_region_probe FILE X0 Y0 X1 Y1: what is in one rectangle of a picture (pixels from the
// top-left, X1 and Y1 excluded), for the window tests' shell scripts. Prints one line:
//
//   pixels=N green=N greencols=N dark=N bright=N
//
// green: clearly green pixels (leaves, the timeline's fill); greencols: columns holding at
// least one of them (how far a horizontal fill reaches); dark: luminance below 90 and not
// greenish (the labels' dark brown text, not the shaded greens of leaves and markers); bright:
// luminance above 200 (the panels, the timeline's track). Exit status 2 on a bad
// argument or an unreadable picture.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/Png.h"

namespace {

bool ReadInt(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < 0 || parsed > 100000) return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int rect[4] = {};
    if (argc != 6 || !ReadInt(argv[2], rect[0]) || !ReadInt(argv[3], rect[1]) || !ReadInt(argv[4], rect[2]) ||
        !ReadInt(argv[5], rect[3])) {
        std::cerr << "usage: png_region_probe FILE X0 Y0 X1 Y1 (whole pixels from the top-left)\n";
        return 2;
    }
    std::vector<uint8_t> bytes;
    platform::Image image;
    std::string error;
    if (!platform::ReadFile(argv[1], bytes, error) || !platform::DecodePng(bytes, image, error)) {
        std::cerr << "png_region_probe: " << argv[1] << ": " << error << "\n";
        return 2;
    }
    const int x0 = std::min(rect[0], image.width), x1 = std::min(rect[2], image.width);
    const int y0 = std::min(rect[1], image.height), y1 = std::min(rect[3], image.height);
    long pixels = 0, green = 0, greenColumns = 0, dark = 0, bright = 0;
    for (int x = x0; x < x1; ++x) {
        bool columnGreen = false;
        for (int y = y0; y < y1; ++y) {
            const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
            const int r = p[0], g = p[1], b = p[2];
            const int luminance = (299 * r + 587 * g + 114 * b) / 1000;
            ++pixels;
            if (g > r + 20 && g > b + 20) {
                ++green;
                columnGreen = true;
            }
            if (luminance < 90 && g <= r) ++dark;
            if (luminance > 200) ++bright;
        }
        if (columnGreen) ++greenColumns;
    }
    std::cout << "pixels=" << pixels << " green=" << green << " greencols=" << greenColumns
              << " dark=" << dark << " bright=" << bright << "\n";
    return 0;
}
