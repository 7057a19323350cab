/*
 * Draws an engine's scene into an off-screen framebuffer and hands out the pixels. Init builds the
 * context, then the target, then the renderer; Attach hooks RenderNow into the Render stage and
 * makes ReadPicture the source of screen captures.
 */
#include "backends/headless/HeadlessView.h"

#include "platform/Engine.h"
#include "platform/io/ScreenCapture.h"

namespace backends {

HeadlessView::~HeadlessView() { Shutdown(); }

bool HeadlessView::Init(const HeadlessViewSettings& settings) {
    Shutdown();
    if (!context_.Init()) {
        error_ = "headless GL context: " + context_.Error();
        return false;
    }
    std::string error;
    if (!target_.Create(settings.width, settings.height, error) || !renderer_.Init(error)) {
        error_ = error;
        Shutdown();
        return false;
    }
    target_.Bind();
    return true;
}

void HeadlessView::Shutdown() {
    Detach();
    // The renderer and the target are released while their GL context still exists, hence before
    // context_.Shutdown().
    if (context_.IsCurrent()) {
        renderer_.Shutdown();
        target_.Destroy();
    }
    context_.Shutdown();
}

void HeadlessView::Attach(platform::Engine& engine) {
    Detach();
    engine_ = &engine;
    hookToken_ = engine.AddStageHook(platform::Stage::Render, [this] { RenderNow(); });
    // Both callbacks capture this, so Detach has to run before the view goes away; the destructor
    // sees to it through Shutdown.
    platform::ScreenCapture::SetFrameSource([this](platform::Image& image, std::string&) {
        ReadPicture(image);
        return true;
    });
}

void HeadlessView::Detach() {
    if (!engine_) return;
    // An engine that is no longer current is only compared by address, not called.
    if (platform::Engine::Current() == engine_) engine_->RemoveStageHook(hookToken_);
    platform::ScreenCapture::SetFrameSource({});
    engine_ = nullptr;
    hookToken_ = -1;
}

render::FrameStats HeadlessView::RenderNow() {
    target_.Bind();
    return renderer_.Render(target_.Width(), target_.Height());
}

void HeadlessView::ReadPicture(platform::Image& image) const {
    image.width = target_.Width();
    image.height = target_.Height();
    target_.ReadRgb(image.rgb);
}

}  // namespace backends
