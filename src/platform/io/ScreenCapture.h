#pragma once
// Screen capture: the picture of the last finished frame, 8-bit RGB.
//
// The renderer backend that draws the frames installs the frame source; game code asks for
// the picture after rendering, e.g. from a routine that waited for the end of the frame.

#include <functional>
#include <string>

#include "platform/io/Image.h"

namespace platform {

// Reads the frame just rendered into the image; false and the error text when it cannot.
using FrameSource = std::function<bool(Image& image, std::string& error)>;

class ScreenCapture {
public:
    // The backend's reader of the finished frame; an empty function removes it.
    static void SetFrameSource(FrameSource source);
    static bool HasFrameSource();
    // The last finished frame. false and `error` filled when nothing draws frames.
    static bool Capture(Image& image, std::string& error);
};

}  // namespace platform
