/*
 * Works out from the environment which folder the Mesa driver would keep its shader cache in, then
 * tests that folder for write access and free space. If a test fails, it sets the variables that
 * turn the cache off and returns the reason as text. The switch is made in this process's
 * environment, so the call has to come before the driver reads it.
 */
#include "backends/render/ShaderCache.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace backends::render {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool IsTrue(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return false;
    const std::string_view text = value;
    return text == "1" || text == "true" || text == "yes" || text == "y";
}

// The folder the driver would write its cache into, or the nearest existing folder above it.
std::filesystem::path ExistingFolderOf(std::filesystem::path folder) {
    std::error_code ec;
    // The folder may not exist yet, so its nearest existing parent is tested. The root is its own
    // parent, which ends the climb; a relative path can run out to an empty one, which the caller
    // reports as unwritable.
    while (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return folder;
}

}  // namespace

std::string KeepShaderCacheSafe() {
    if (IsTrue("MESA_SHADER_CACHE_DISABLE") || IsTrue("MESA_GLSL_CACHE_DISABLE")) return "";
    std::filesystem::path folder;
    if (IsSet("MESA_SHADER_CACHE_DIR")) {
        folder = std::getenv("MESA_SHADER_CACHE_DIR");
    } else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        folder = xdg;
    } else if (IsSet("HOME")) {
        folder = std::filesystem::path(std::getenv("HOME")) / ".cache";
    }
    std::string why;
    const std::filesystem::path existing = folder.empty() ? folder : ExistingFolderOf(folder);
    // 10,000 free blocks of 4096 bytes are 40,960,000, under the limit of 67,108,864, so the cache
    // goes off. A failed statvfs leaves it on.
    struct statvfs disk {};
    if (folder.empty()) {
        why = "no cache folder (neither XDG_CACHE_HOME nor HOME is set)";
    } else if (existing.empty() || ::access(existing.c_str(), W_OK | X_OK) != 0) {
        why = "the cache folder '" + folder.string() + "' cannot be written";
    } else if (::statvfs(existing.c_str(), &disk) == 0 &&
               static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < kMinFreeBytes) {
        why = "the disk of the cache folder '" + folder.string() + "' is (nearly) full";
    }
    if (why.empty()) return "";
    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    ::setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);  // the older drivers' name
    return why;
}

}  // namespace backends::render
