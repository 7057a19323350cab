#pragma once
// The one way the game reads a file someone else chose (a configuration, a recording, a
// sound): bounded in time (never waits on a FIFO) and in memory (never more than the cap).

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

// Reading a file given from outside, of at most `maxBytes`, without ever blocking or reading
// more than that: the file is opened without waiting (a FIFO with no writer would hang the
// game for ever), then refused when it is a folder, a FIFO or a socket, or a regular file
// larger than the cap (told by its size, before a byte is read); anything else (a device) is
// read until the cap is passed.
struct CappedRead {
    enum class Outcome { Read, CannotOpen, Folder, NotAFile, TooLarge, CannotRead };
    Outcome outcome = Outcome::Read;
    int systemError = 0;  // errno, for CannotOpen and CannotRead
    std::string kind;     // for NotAFile: "a FIFO", "a socket"
};
CappedRead ReadCappedFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes);

// What stands at `path` when it is no file that can be read at once: "a folder", "a FIFO",
// "a socket"; "" for a regular file, a device, or nothing at all. For files handed to a
// library that opens them itself.
std::string NotAFileToRead(const std::filesystem::path& path);

}  // namespace platform
