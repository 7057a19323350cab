#pragma once
// The UI pass of the renderer: every canvas (platform/ui/Ui.h) drawn over the 3-D scene in one
// draw call, in the UI's draw order, with straight alpha blending. Sprites come from one RGBA
// atlas, rasterised at the size they are drawn (platform/ui/Sprite.h, SVG through librsvg);
// text from one glyph atlas (FreeType, each glyph at the pixel size it is drawn).
//
// Can: images (plain colour or sprite; whole, horizontal, vertical and radial fills;
// preserved aspect), text labels (markup colours, sizes and bold, kerning), canvas-group
// alpha, control tints, rotated and scaled elements (images; text follows the element's screen
// box). Cannot (yet): masks, nine-slice sprites, outlines and shadows on text.
//
// Record gathers the vertices on the CPU (no GL call; allocates nothing once the atlases and
// buffers have grown); Submit uploads what changed and draws.

#include <memory>
#include <string>

namespace backends::render {

struct UiFrameStats {
    int drawCalls = 0;  // glDraw* calls of the UI pass
    int quads = 0;      // rectangles (and fill pieces) drawn
    int glyphs = 0;     // glyphs drawn
};

struct UiSettings {
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Makes the program, the atlases and the buffers, and loads the font of `settings` (its
    // metrics become the engine's, platform::SetFontMetrics). A font that cannot be loaded is
    // not fatal: FontError() says why once, on the console too, and labels are not drawn.
    bool Init(std::string& error, const UiSettings& settings = {});
    void Shutdown();
    // "" when the font loaded, else what is wrong with which file.
    const std::string& FontError() const;

    void Record(int width, int height);
    UiFrameStats Submit(int width, int height);
    const UiFrameStats& LastStats() const { return lastStats_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    UiFrameStats lastStats_;
};

}  // namespace backends::render
