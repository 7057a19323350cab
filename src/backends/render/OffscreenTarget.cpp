/*
 * Owns one framebuffer object with a colour and a depth renderbuffer, and copies pictures from GL
 * into tightly packed RGB rows. Create ends with the new framebuffer bound, so drawing can follow
 * directly; Bind selects it again later. ReadRgb binds the target and hands the copying to the
 * free function, which works on whatever framebuffer is bound.
 */
#include "backends/render/OffscreenTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace backends::render {

OffscreenTarget::~OffscreenTarget() { Destroy(); }

bool OffscreenTarget::Create(int width, int height, std::string& error) {
    // Frees the earlier buffers first, so Create can be called again to resize; after a refused
    // size the target is empty, with width and height 0.
    Destroy();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "framebuffer size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1.." + std::to_string(maxSize);
        return false;
    }
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "off-screen framebuffer is incomplete (status " + std::to_string(status) + ")";
        // Frees the buffers made so far; width_ and height_ stay 0 until a complete framebuffer
        // exists.
        Destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenTarget::Destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    // Zeroed names make a second Destroy do nothing, such as the destructor's after an explicit
    // call.
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    width_ = height_ = 0;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void OffscreenTarget::ReadRgb(std::vector<uint8_t>& rgb) const {
    Bind();
    ReadBoundFramebufferRgb(width_, height_, rgb);
}

void ReadBoundFramebufferRgb(int width, int height, std::vector<uint8_t>& rgb) {
    // GL hands rows bottom-up and RGBA is the one format every ES 3 driver must read back. A
    // band of rows at a time: a whole RGBA copy of a phone screen beside the RGB picture would
    // add 10 MB to the frame that takes the screenshot.
    constexpr int kBandRows = 64;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    std::vector<uint8_t> band(static_cast<size_t>(width) * std::min(kBandRows, height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int bottom = 0; bottom < height; bottom += kBandRows) {
        const int rows = std::min(kBandRows, height - bottom);
        glReadPixels(0, bottom, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        for (int r = 0; r < rows; ++r) {
            const uint8_t* source = &band[static_cast<size_t>(r) * width * 4];
            // Row r of the band is GL row bottom + r, and the flip puts it at height - 1 - bottom
            // - r. With height 100, the first band covers 64 rows and its row 0 goes to picture
            // row 99; the second covers 36 rows and its row 35 goes to row 0.
            uint8_t* target = &rgb[static_cast<size_t>(height - 1 - bottom - r) * width * 3];
            for (int x = 0; x < width; ++x) {
                target[x * 3 + 0] = source[x * 4 + 0];
                target[x * 3 + 1] = source[x * 4 + 1];
                target[x * 3 + 2] = source[x * 4 + 2];
            }
        }
    }
}

}  // namespace backends::render
