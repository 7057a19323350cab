/*
 * Renders an SVG file with librsvg into a square cairo surface, then converts cairo's
 * premultiplied pixels to opaque RGBA bytes. A file that fails to load returns early and leaves
 * rgba untouched; a failed rendering still fills rgba but returns false.
 */
#include "backends/render/RoomPicture.h"

#include <librsvg/rsvg.h>

namespace backends::render {

bool RasterizeRoomPicture(const std::string& file, int size, std::vector<uint8_t>& rgba) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &gerror);
    if (!handle) {
        if (gerror) g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(size), static_cast<double>(size)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    // cairo may hold drawing back, so the surface is flushed before its pixels are read directly.
    cairo_surface_flush(surface);
    rgba.assign(static_cast<size_t>(size) * size * 4, 255);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each pixel is a native-endian word with alpha in the top byte. Red 64 with alpha 128
            // gives 64 + 255 * (1 - 0.502) = 191.
            const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const float a = static_cast<float>((argb >> 24) & 0xff) / 255.0f;
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Premultiplied over white paper.
            out[0] = static_cast<uint8_t>(((argb >> 16) & 0xff) + 255.0f * (1.0f - a));
            out[1] = static_cast<uint8_t>(((argb >> 8) & 0xff) + 255.0f * (1.0f - a));
            out[2] = static_cast<uint8_t>((argb & 0xff) + 255.0f * (1.0f - a));
            out[3] = 255;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

}  // namespace backends::render
