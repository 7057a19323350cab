/*
 * Turns an 8-bit RGB image into PNG bytes in memory and back through libpng. Callbacks move the
 * bytes between libpng and a vector, and the error callback stores libpng's message in the
 * caller's `error` before it jumps back to the setjmp of the running function. That branch
 * destroys the libpng structs and returns false, so setjmp has to come before the reading and
 * writing calls that may fail. No state outlives a call.
 */
#include "platform/io/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace platform {

namespace {

struct WriteState {
    std::vector<uint8_t>* out;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

// Appended bytes need no flushing, but passing null would select libpng's default flush, which
// treats the io pointer as a FILE.
void FlushNothing(png_structp) {}

struct ReadState {
    const std::vector<uint8_t>* in;
    size_t offset;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // libpng expects exactly `length` bytes; png_error does not return, so the copy below never
    // runs short. With 100 bytes and offset 96, a request for 8 ends here.
    if (state->offset + length > state->in->size()) png_error(png, "the PNG data ends too early");
    std::memcpy(data, state->in->data() + state->offset, length);
    state->offset += length;
}

// libpng reports errors through longjmp; keep its message for ours.
void OnPngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

bool EncodePng(const Image& image, std::vector<uint8_t>& png, std::string& error) {
    // The encoder reads width * 3 bytes for each row, so the buffer must hold exactly that times
    // height. A refused image leaves `png` as it was; a failure after the clear can leave part of
    // a file in it.
    if (image.IsEmpty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = "cannot encode an empty or inconsistent image as PNG";
        return false;
    }
    png.clear();
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!writer || !info) {
        png_destroy_write_struct(&writer, nullptr);
        error = "out of memory starting the PNG encoder";
        return false;
    }
    WriteState state{&png};
    if (setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &state, WriteBytes, FlushNothing);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast deflate (level 3) on unfiltered rows: on the 1080 x 2340 screenshot and the season
    // report this encodes 4.5 times as fast as level 6 with libpng's adaptive filter choice
    // (which tries all five filters on every row) for files 9 to 10 % larger. Our pictures
    // are flat-shaded room, plant and interface: long runs that deflate finds without a filter.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 3);
    png_write_info(writer, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(writer, const_cast<png_bytep>(image.Pixel(0, y)));
    }
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}

bool DecodePng(const std::vector<uint8_t>& png, Image& image, std::string& error) {
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) {
        error = "not a PNG file (bad signature)";
        return false;
    }
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = reader ? png_create_info_struct(reader) : nullptr;
    if (!reader || !info) {
        png_destroy_read_struct(&reader, nullptr, nullptr);
        error = "out of memory starting the PNG decoder";
        return false;
    }
    // Starts at 0, since png_sig_cmp consumed nothing and libpng reads the signature again itself.
    ReadState state{&png, 0};
    std::vector<uint8_t> row;
    if (setjmp(png_jmpbuf(reader))) {
        png_destroy_read_struct(&reader, &info, nullptr);
        return false;
    }
    png_set_read_fn(reader, &state, ReadBytes);
    png_read_info(reader, info);
    const int width = static_cast<int>(png_get_image_width(reader, info));
    const int height = static_cast<int>(png_get_image_height(reader, info));
    // Normalise whatever came in to 8-bit RGB(A).
    png_set_expand(reader);
    png_set_strip_16(reader);
    png_set_gray_to_rgb(reader);
    // Applies the requested conversions to `info`; channels and row bytes read earlier would
    // describe the stored format. A palette with transparency then reports 4 channels, and a row
    // 10 pixels wide takes 40 bytes.
    png_read_update_info(reader, info);
    const int channels = png_get_channels(reader, info);
    if (channels != 3 && channels != 4) png_error(reader, "unsupported PNG channel layout");
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    row.resize(png_get_rowbytes(reader, info));
    for (int y = 0; y < height; ++y) {
        png_read_row(reader, row.data(), nullptr);
        uint8_t* target = &image.rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            // Copies three bytes and steps over alpha: with 4 channels, pixel 2 goes from row byte
            // 8 to target byte 6.
            std::memcpy(target + x * 3, row.data() + x * channels, 3);
        }
    }
    png_read_end(reader, nullptr);
    png_destroy_read_struct(&reader, &info, nullptr);
    return true;
}

}  // namespace platform
