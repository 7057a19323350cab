#pragma once
// The headless running mode's picture: an EGL surfaceless context, an off-screen framebuffer
// and the renderer, plugged into the engine's Render stage. While attached it is also the
// screen-capture service's frame source, so screenshots work headless exactly as in a window.

#include <string>

#include "backends/headless/HeadlessContext.h"
#include "backends/render/GlesRenderer.h"
#include "backends/render/OffscreenTarget.h"
#include "platform/io/Image.h"

namespace platform {
class Engine;
}

namespace backends {

struct HeadlessViewSettings {
    int width = 1080;   // pixels, portrait like the phone
    int height = 2340;  // pixels
};

class HeadlessView {
public:
    HeadlessView() = default;
    ~HeadlessView();
    HeadlessView(const HeadlessView&) = delete;
    HeadlessView& operator=(const HeadlessView&) = delete;

    // Makes the context, the framebuffer and the renderer. false and Error() on failure.
    bool Init(const HeadlessViewSettings& settings = {});
    void Shutdown();
    const std::string& Error() const { return error_; }

    // Renders every frame of `engine` at its Render stage and serves screen captures.
    void Attach(platform::Engine& engine);
    void Detach();

    // Draws the scene once now, outside the frame loop.
    render::FrameStats RenderNow();
    // The last picture drawn.
    void ReadPicture(platform::Image& image) const;

    render::GlesRenderer& Renderer() { return renderer_; }
    int Width() const { return target_.Width(); }
    int Height() const { return target_.Height(); }

private:
    HeadlessContext context_;
    render::OffscreenTarget target_;
    render::GlesRenderer renderer_;
    platform::Engine* engine_ = nullptr;  // attached engine, or none
    int hookToken_ = -1;                  // our Render stage hook
    std::string error_;
};

}  // namespace backends
