// png_info FILE: decodes a PNG the way the game reads pictures back and prints
// "WIDTH HEIGHT COLOURS", COLOURS being how many distinct colours a grid of up to 64 x 64
// pixels across the picture holds (1 for a blank picture). Exit status 1 when the file cannot
// be read or is not a PNG; for the shell tests of the commands that write pictures.

#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/io/Files.h"
#include "platform/io/Png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: png_info FILE.png\n";
        return 2;
    }
    std::vector<uint8_t> bytes;
    platform::Image image;
    std::string error;
    if (!platform::ReadFile(argv[1], bytes, error) || !platform::DecodePng(bytes, image, error)) {
        std::cerr << "png_info: " << error << "\n";
        return 1;
    }
    std::set<uint32_t> colours;
    for (int gy = 0; gy < 64; ++gy) {
        for (int gx = 0; gx < 64; ++gx) {
            const uint8_t* p = image.Pixel(gx * image.width / 64, gy * image.height / 64);
            colours.insert((uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]);
        }
    }
    std::cout << image.width << " " << image.height << " " << colours.size() << "\n";
    return 0;
}
