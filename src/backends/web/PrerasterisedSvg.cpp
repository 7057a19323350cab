// SVG sprites and the room's pictures in the browser build, where there is no librsvg: the
// native build rasterised every SVG file of the assets when it made the site (coffee-ar
// rasterise-svg), at kSvgPrerasterScale times its own size, into "<file>.png" beside it (RGBA,
// straight alpha). Here they are read back and resampled to the size they are drawn at.
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/render/RoomPicture.h"
#include "backends/render/SvgSprite.h"
#include "platform/io/Files.h"

namespace backends::render {

namespace {

constexpr int kSvgPrerasterScale = 2;  // texels per reference pixel in the stored pictures

struct Raster {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // straight alpha, rows from the top
};

bool ReadRaster(const std::string& svgFile, Raster& raster, std::string& error) {
    const std::string file = svgFile + ".png";
    std::vector<uint8_t> png;
    std::string why;
    if (!platform::ReadFile(file, png, why)) {
        error = "sprite file '" + svgFile + "' has no rasterised picture '" + file +
                "' (the site is made by ./dev web build): " + why;
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = "sprite picture '" + file + "' is not a readable PNG file";
        return false;
    }
    raster.width = w;
    raster.height = h;
    raster.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

// `raster` resampled to width x height: the average of the texels under each target texel
// (weighted by alpha, so transparent texels lend no colour), bilinear when enlarging.
void Resample(const Raster& raster, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const float sx = static_cast<float>(raster.width) / static_cast<float>(width);
    const float sy = static_cast<float>(raster.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const int y0 = std::min(raster.height - 1, static_cast<int>(std::floor(static_cast<float>(y) * sy)));
        const int y1 =
            std::clamp(static_cast<int>(std::ceil(static_cast<float>(y + 1) * sy)), y0 + 1, raster.height);
        for (int x = 0; x < width; ++x) {
            const int x0 =
                std::min(raster.width - 1, static_cast<int>(std::floor(static_cast<float>(x) * sx)));
            const int x1 =
                std::clamp(static_cast<int>(std::ceil(static_cast<float>(x + 1) * sx)), x0 + 1, raster.width);
            float sum[4] = {0, 0, 0, 0};
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u) {
                    const uint8_t* p = &raster.rgba[(static_cast<size_t>(v) * raster.width + u) * 4];
                    const float a = p[3];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                }
            const float n = static_cast<float>((y1 - y0) * (x1 - x0));
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(sum[3] > 0 ? std::min(255.0f, sum[c] / sum[3] + 0.5f) : 0);
            out[3] = static_cast<uint8_t>(std::min(255.0f, sum[3] / n + 0.5f));
        }
    }
}

}  // namespace

std::shared_ptr<platform::Sprite> LoadSvgSprite(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "sprite file '" + file + "' not found: expected an SVG document";
        return nullptr;
    }
    auto raster = std::make_shared<Raster>();
    if (!ReadRaster(file, *raster, error)) return nullptr;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = std::filesystem::path(file).stem().string();
    sprite->file = file;
    sprite->size = {static_cast<float>(raster->width) / kSvgPrerasterScale,
                    static_cast<float>(raster->height) / kSvgPrerasterScale};
    sprite->vector = raster;
    return sprite;
}

bool RasterizeSvgSprite(const platform::Sprite& sprite, int width, int height, std::vector<uint8_t>& rgba) {
    const auto* raster = static_cast<const Raster*>(sprite.vector.get());
    if (!raster || raster->width <= 0 || width <= 0 || height <= 0) return false;
    Resample(*raster, width, height, rgba);
    return true;
}

bool RasterizeRoomPicture(const std::string& file, int size, std::vector<uint8_t>& rgba) {
    Raster raster;
    std::string error;
    if (!ReadRaster(file, raster, error)) return false;
    Resample(raster, size, size, rgba);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // Over white paper, as the desktop draws it.
        const float a = rgba[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>(rgba[i + c] * a + 255.0f * (1.0f - a) + 0.5f);
        rgba[i + 3] = 255;
    }
    return true;
}

}  // namespace backends::render
