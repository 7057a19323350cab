#pragma once
// Files the game writes: always to a temporary name beside the target, then renamed, so no
// reader ever sees half a file, and a failed write leaves the old file as it was.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Writes `bytes` to `path` atomically. false and `error` filled (naming the path) on failure;
// the temporary file is removed then.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error);

// Reads a whole file. false and `error` filled (naming the path) on failure.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error);

// The game's own cache folder: $XDG_CACHE_HOME/coffee-ar, else ~/.cache/coffee-ar, made
// private (0700) when missing. false and `error` filled when it cannot be made.
bool CacheDirectory(std::filesystem::path& directory, std::string& error);

}  // namespace platform
