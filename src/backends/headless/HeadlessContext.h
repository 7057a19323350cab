#pragma once
// Headless OpenGL ES 3 context: EGL on the surfaceless platform, no display and no window.
// The renderer draws into an off-screen framebuffer of its own, so no EGL surface is made at
// all. Works on Mesa's software rasteriser, which is what CI machines have.
//
// Can: one context per process at a time, made current on the calling thread.
// Cannot: present to a screen; share objects with another context.

#include <string>

namespace backends {

struct HeadlessContextSettings {
    int glesMajorVersion = 3;
    int glesMinorVersion = 0;
};

class HeadlessContext {
public:
    HeadlessContext() = default;
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Creates the context and makes it current. On failure returns false and Error() says why.
    bool Init(const HeadlessContextSettings& settings = {});
    void Shutdown();

    bool IsCurrent() const { return context_ != nullptr; }
    const std::string& Error() const { return error_; }
    // "llvmpipe (LLVM 15.0.6, 256 bits) | OpenGL ES 3.2 Mesa 22.3.6" and the like.
    std::string Description() const;

private:
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    std::string error_;
};

}  // namespace backends
