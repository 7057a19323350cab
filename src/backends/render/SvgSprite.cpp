/*
 * Loads an SVG file into a sprite and later turns it into texels at whatever size is asked for.
 * Loading only parses and checks the document; the sprite carries it type-erased in `vector`, and
 * rasterising casts it back and draws it through cairo. The sprite's shared ownership keeps the
 * librsvg handle alive between the two.
 */
#include "backends/render/SvgSprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace backends::render {
namespace {

// The decoded document a sprite holds.
struct SvgDocument {
    RsvgHandle* handle = nullptr;
    double width = 0.0, height = 0.0;  // its intrinsic size
    ~SvgDocument() {
        if (handle) g_object_unref(handle);
    }
};

}  // namespace

std::shared_ptr<platform::Sprite> LoadSvgSprite(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "sprite file '" + file + "' not found: expected an SVG document";
        return nullptr;
    }
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle) {
        std::string why = gerror ? gerror->message : "";
        // librsvg's parser messages end in a line break; the message stays one line.
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        error = "sprite file '" + file + "' is not a readable SVG document" + (why.empty() ? "" : ": " + why);
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    auto document = std::make_shared<SvgDocument>();
    // From here the document owns the handle, so the early return below releases it too.
    document->handle = handle;
    gdouble w = 0.0, h = 0.0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0.0 || h <= 0.0) {
        error = "sprite file '" + file + "': expected width and height on the <svg> element";
        return nullptr;
    }
    document->width = w;
    document->height = h;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = std::filesystem::path(file).stem().string();
    sprite->file = file;
    sprite->size = {static_cast<float>(w), static_cast<float>(h)};
    sprite->vector = document;
    return sprite;
}

bool RasterizeSvgSprite(const platform::Sprite& sprite, int width, int height, std::vector<uint8_t>& rgba) {
    // The cast cannot check the type: `vector` must be empty or hold an SvgDocument.
    const auto* document = static_cast<const SvgDocument*>(sprite.vector.get());
    if (!document || width <= 0 || height <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // Maps the intrinsic size onto the whole surface, each axis on its own: a 24 x 24 document
    // drawn at 48 x 96 is scaled by 2 and 4.
    cairo_scale(cr, width / document->width, height / document->height);
    const RsvgRectangle viewport{0.0, 0.0, document->width, document->height};
    const bool ok = rsvg_handle_render_document(document->handle, cr, &viewport, nullptr);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(surface);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows are `stride` bytes apart, which may be more than width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Cairo keeps premultiplied ARGB in native order; the UI blends straight alpha.
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = (p >> (16 - 8 * c)) & 0xFF;
                // Divides by alpha with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // Alpha 0 has no colour to recover and would divide by zero, so it gives 0.
                out[c] = static_cast<uint8_t>(a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0);
            }
            out[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace backends::render
