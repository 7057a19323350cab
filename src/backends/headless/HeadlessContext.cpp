/*
 * Brings up an OpenGL ES context through EGL with no window or surface, and takes it down again.
 * Init runs in strict order: find the surfaceless platform, initialise its display, bind the ES
 * API, create the context, make it current. A step that fails leaves its reason in error_ and
 * undoes what was done. Both handles are null after Shutdown, so it may be called repeatedly.
 */
#include "backends/headless/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>

#include "backends/render/ShaderCache.h"

namespace backends {

namespace {

// Reading the EGL error also resets it, so call this straight after the failing call and before
// Shutdown, whose own EGL calls would replace the code.
std::string EglErrorText(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s failed (EGL error 0x%04x)", what, eglGetError());
    return buffer;
}

// The padding spaces make only whole names match: "EGL_KHR_image" is not found in a list that
// holds just "EGL_KHR_image_base". A null list counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

}  // namespace

HeadlessContext::~HeadlessContext() { Shutdown(); }

bool HeadlessContext::Init(const HeadlessContextSettings& settings) {
    Shutdown();
    render::KeepShaderCacheSafe();  // before the driver opens its cache
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error_ = "headless rendering needs EGL's surfaceless platform (Mesa's libegl-mesa0)";
        return false;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error_ = "eglGetPlatformDisplayEXT is not available";
        return false;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error_ = EglErrorText("eglInitialize on the surfaceless platform");
        return false;
    }
    // Stored only once initialised, so the failures above have nothing to undo and those below can
    // rely on Shutdown.
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error_ = EglErrorText("eglBindAPI(OpenGL ES)");
        Shutdown();
        return false;
    }

    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);

    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, settings.glesMajorVersion,
                                        EGL_CONTEXT_MINOR_VERSION, settings.glesMinorVersion, EGL_NONE};
    // With no matching config, configCount stays 0 and the context is requested without one.
    EGLContext context = eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error_ = EglErrorText("eglCreateContext(OpenGL ES 3)");
        Shutdown();
        return false;
    }
    context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error_ = EglErrorText("eglMakeCurrent without a surface");
        Shutdown();
        return false;
    }
    error_.clear();
    return true;
}

void HeadlessContext::Shutdown() {
    // The display stays initialised: it is one per process and the next Init reuses it, and
    // keeping the driver loaded until exit lets leak checkers name what the driver keeps.
    if (display_) {
        // Unbound first, because EGL puts off destroying a context while it is current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) eglDestroyContext(display_, context_);
        eglReleaseThread();
    }
    context_ = nullptr;
    display_ = nullptr;
}

// The GL strings can be read only on the thread where the context is current.
std::string HeadlessContext::Description() const {
    if (!context_) return "no context";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}

}  // namespace backends
