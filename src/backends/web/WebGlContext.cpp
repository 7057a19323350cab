// The headless context in the browser build: a WebGL2 context on the page's canvas (WebGL2 is
// OpenGL ES 3.0 to the renderer). The renderer draws into its own off-screen framebuffer, as
// with EGL; the page shows what the web view copies onto the canvas.
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <cstdio>

#include "backends/headless/HeadlessContext.h"

namespace backends {

namespace {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE& CurrentHandle() {
    static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
    return handle;
}

}  // namespace

HeadlessContext::~HeadlessContext() { Shutdown(); }

bool HeadlessContext::Init(const HeadlessContextSettings& settings) {
    Shutdown();
    if (settings.glesMajorVersion != 3 || settings.glesMinorVersion != 0) {
        error_ = "the browser offers OpenGL ES 3.0 (WebGL2) only";
        return false;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.antialias = false;
    attributes.preserveDrawingBuffer = true;  // the canvas is read back by tests and the share button
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context("#canvas", &attributes);
    if (handle <= 0) {
        char text[96];
        std::snprintf(text, sizeof text, "this browser gives the page no WebGL2 context (error %d)",
                      static_cast<int>(handle));
        error_ = text;
        return false;
    }
    if (emscripten_webgl_make_context_current(handle) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(handle);
        error_ = "the page's WebGL2 context cannot be made current";
        return false;
    }
    CurrentHandle() = handle;
    context_ = reinterpret_cast<void*>(static_cast<intptr_t>(handle));
    display_ = context_;
    error_.clear();
    return true;
}

void HeadlessContext::Shutdown() {
    if (context_) {
        emscripten_webgl_destroy_context(CurrentHandle());
        CurrentHandle() = 0;
    }
    context_ = nullptr;
    display_ = nullptr;
}

std::string HeadlessContext::Description() const {
    if (!context_) return "no context";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}

}  // namespace backends
