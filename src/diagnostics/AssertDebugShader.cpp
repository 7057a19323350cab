// The one check that asks the engine: whether the running renderer can draw a shader. It
// lives in diagnostics_engine so that the core diagnostics library needs no engine.

#include "diagnostics/AssertDebug.h"
#include "platform/ShaderSupport.h"

namespace Quarnwell::DebugUtils {

bool AssertDebug::AssertShaderIsSupported(std::string_view shader, std::string_view /*message*/) {
    return !platform::IsShaderSupported(shader);
}

}  // namespace Quarnwell::DebugUtils
