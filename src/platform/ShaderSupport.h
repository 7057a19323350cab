#pragma once
// Which shaders the renderer backend can draw on this device. The backend says so when it
// starts (a phone backend may support fewer than the desktop one); game and debug code ask.
// Before any backend has started, no shader is supported.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces the list of supported shader names (called by the renderer backend).
void SetSupportedShaders(std::vector<std::string> shaderNames);

// True when the running renderer backend can draw materials of this shader.
bool IsShaderSupported(std::string_view shaderName);

}  // namespace platform
