#pragma once
// An off-screen framebuffer (colour and depth renderbuffers) the renderer can draw into,
// and the read-back of its picture. Used headless, and for screenshots in the window too.

#include <cstdint>
#include <string>
#include <vector>

namespace backends::render {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Needs a current GLES 3 context. false and `error` filled when the framebuffer is incomplete
    // or the size exceeds what the driver allows.
    bool Create(int width, int height, std::string& error);
    void Destroy();

    void Bind() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The picture as 8-bit RGB, rows from the top of the picture down (as image files store them).
    void ReadRgb(std::vector<uint8_t>& rgb) const;

private:
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Reads the currently bound framebuffer's `width` x `height` pixels as top-down RGB.
void ReadBoundFramebufferRgb(int width, int height, std::vector<uint8_t>& rgb);

}  // namespace backends::render
