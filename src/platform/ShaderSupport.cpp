/*
 * Shares one process-wide list of shader names between the renderer backend and those who ask.
 * Setting it replaces the whole list, asking searches it for an exact name, and one mutex guards
 * both.
 */
#include "platform/ShaderSupport.h"

#include <algorithm>
#include <mutex>

namespace platform {

namespace {

struct SupportedShaders {
    std::mutex mutex;  // the renderer may start on another thread than the one that asks
    std::vector<std::string> names;
};

// Built on first use, starting with an empty list.
SupportedShaders& Supported() {
    static SupportedShaders supported;
    return supported;
}

}  // namespace

void SetSupportedShaders(std::vector<std::string> shaderNames) {
    SupportedShaders& supported = Supported();
    std::lock_guard lock(supported.mutex);
    supported.names = std::move(shaderNames);
}

bool IsShaderSupported(std::string_view shaderName) {
    SupportedShaders& supported = Supported();
    std::lock_guard lock(supported.mutex);
    return std::find(supported.names.begin(), supported.names.end(), shaderName) != supported.names.end();
}

}  // namespace platform
