#pragma once
// The GL driver keeps compiled shaders in a cache of its own under the user's cache folder
// ($MESA_SHADER_CACHE_DIR, else $XDG_CACHE_HOME, else ~/.cache), written through a mapping of
// the file: on a full disk a write there is no error but SIGBUS, which kills the game with no
// word said. Before a GL context is made, the cache is turned off for this run when its folder
// cannot take it: not writable, or with less than kMinFreeBytes free. A cache the user has
// turned off or pointed somewhere themselves is left as they set it, unless it is that place
// that cannot take it.

#include <cstdint>
#include <string>

namespace backends::render {

inline constexpr uint64_t kMinFreeBytes = uint64_t{64} << 20;

// Checks the driver's cache folder and turns the cache off (MESA_SHADER_CACHE_DISABLE) when it
// cannot take it. Returns why it was turned off, "" when it was left on (or already off).
std::string KeepShaderCacheSafe();

}  // namespace backends::render
