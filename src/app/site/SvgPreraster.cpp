// coffee-svg-preraster IN OUT: every SVG file below the folder IN rasterised, as the browser
// build reads them (backends/web/PrerasterisedSvg.cpp), into "<its path below OUT>.png": RGBA
// with straight alpha at 2 texels per reference pixel (sharp up to twice the phone's resolution), as librsvg draws it on the desktop.
// Run by ./dev web when it makes the site; exits 2 on a file it cannot read or write.
#include <stb/stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "backends/render/SvgSprite.h"

namespace {

constexpr int kSvgPrerasterScale = 2;  // as backends/web/PrerasterisedSvg.cpp reads them

bool Preraster(const std::filesystem::path& svg, const std::filesystem::path& png) {
    std::string error;
    const auto sprite = backends::render::LoadSvgSprite(svg.string(), error);
    if (!sprite) {
        std::cerr << "coffee-svg-preraster: " << error << "\n";
        return false;
    }
    const int width = static_cast<int>(std::lround(sprite->size.x * kSvgPrerasterScale));
    const int height = static_cast<int>(std::lround(sprite->size.y * kSvgPrerasterScale));
    std::vector<uint8_t> rgba;
    if (!backends::render::RasterizeSvgSprite(*sprite, width, height, rgba)) {
        std::cerr << "coffee-svg-preraster: '" << svg.string() << "' could not be rasterised\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(png.parent_path(), ec);
    if (stbi_write_png(png.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        std::cerr << "coffee-svg-preraster: cannot write '" << png.string() << "'\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: coffee-svg-preraster ASSETS_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path in = argv[1], out = argv[2];
    std::error_code ec;
    if (!std::filesystem::is_directory(in, ec)) {
        std::cerr << "coffee-svg-preraster: '" << in.string() << "' is not a folder\n";
        return 2;
    }
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(in)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::filesystem::path target = out / std::filesystem::relative(entry.path(), in);
        target += ".png";
        if (!Preraster(entry.path(), target)) return 2;
        ++count;
    }
    std::cerr << "coffee-svg-preraster: " << count << " SVG files rasterised into " << out.string() << "\n";
    return 0;
}
