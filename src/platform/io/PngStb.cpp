// PNG encoding and decoding without libpng, for the builds that have none (the browser's):
// stb's single-file image reader and writer, compiled here and nowhere else.
#include "platform/io/Png.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

namespace {

// stb hands over the encoded bytes through this callback; `context` is the vector whose address
// EncodePng passed.
void AppendBytes(void* context, void* data, int size) {
    auto* png = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    png->insert(png->end(), bytes, bytes + size);
}

}  // namespace

bool EncodePng(const Image& image, std::vector<uint8_t>& png, std::string& error) {
    if (image.IsEmpty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = "cannot encode an empty or inconsistent image as PNG";
        return false;
    }
    png.clear();
    // The stride of width * 3 says that rows follow one another without padding, which matches the
    // size check above; a result of 0 means failure.
    if (stbi_write_png_to_func(AppendBytes, &png, image.width, image.height, 3, image.rgb.data(),
                               image.width * 3) == 0) {
        error = "the PNG encoder failed (out of memory?)";
        return false;
    }
    return true;
}

bool DecodePng(const std::vector<uint8_t>& png, Image& image, std::string& error) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 3 asks stb for RGB whatever the file stores, so gray is spread over three channels
    // and alpha dropped. `channels` receives the file's own count and does not affect the sizes
    // below.
    stbi_uc* pixels =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 3);
    if (!pixels) {
        error = std::string("a broken PNG file (") + stbi_failure_reason() + ")";
        return false;
    }
    image.width = width;
    image.height = height;
    // stb allocated the pixel buffer, so it is copied before stbi_image_free releases it; a 2 x 2
    // picture copies 12 bytes.
    image.rgb.assign(pixels, pixels + static_cast<size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return true;
}

}  // namespace platform
