#pragma once
// Files the game writes: always to a temporary name beside the target ("<name>.tmp-<pid>"),
// then renamed, so no reader ever sees half a file, and a failed write leaves the old file as
// it was. A file is written only where nothing is yet or a regular file is: never over a
// device, a FIFO, a socket or a folder, and never through a symbolic link (the link itself
// would be replaced, or what it points at written).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Whether `path` is a place WriteFileAtomic will write: a non-empty name, not ending in "/",
// in an existing folder that takes new files, with nothing there yet or a regular file. For
// the commands to check a path given on the command line before any work. false and `error`
// filled (naming the path and what is wrong) otherwise.
bool CheckWriteTarget(const std::filesystem::path& path, std::string& error);

// Writes `bytes` to `path` atomically, after CheckWriteTarget; the target is looked at again
// (lstat) right before the rename. A temporary of the same name left by a process that is no
// longer running (killed while it wrote) is removed on the way; a running one's is left be. false and `error` filled (naming the path) on failure; the
// temporary file is removed then and the target left as it was.
bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                     std::string& error);

// Writes several files as one: every one is written to its temporary first, and only when
// all are whole are they renamed into place, so a disk that fills half-way leaves none of
// them behind (each target as it was). false and `error` filled (naming the path) on failure.
struct FileToWrite {
    std::filesystem::path path;
    const std::vector<uint8_t>* bytes;
};
bool WriteFilesAtomic(const std::vector<FileToWrite>& files, std::string& error);

// Reads a whole file. false and `error` filled (naming the path) on failure.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error);

// The game's own cache folder: $XDG_CACHE_HOME/coffee-ar, else ~/.cache/coffee-ar, made
// private (0700) when missing. false and `error` filled (one line: which folder and why)
// when it cannot be made, is no folder, or does not take new files.
bool CacheDirectory(std::filesystem::path& directory, std::string& error);

}  // namespace platform
