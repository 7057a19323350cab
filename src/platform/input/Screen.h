#pragma once

// The screen in pixels: the window's drawable size on the desktop, the framebuffer's headless,
// the phone's display later. The backend that owns the picture sets it; the UI canvas scales
// to it and touches are reported in its pixels (origin bottom-left).

namespace platform {

class Screen {
public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are taken as 1.
    static void SetSize(int width, int height);
};

}  // namespace platform
