/*
 * Reads a file through a single descriptor: it is opened, judged by fstat, then read in pieces
 * into the caller's string. The outcome starts as Read, and each refusal or failure replaces it,
 * so one test after the checks decides whether reading begins. A separate query classifies a path
 * by stat alone, without opening it.
 */
#include "platform/io/CappedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform {

CappedRead ReadCappedFile(const std::filesystem::path& path, size_t maxBytes, std::string& bytes) {
    CappedRead result;
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.systemError = errno;
        result.outcome = errno == EISDIR ? CappedRead::Outcome::Folder : CappedRead::Outcome::CannotOpen;
        return result;
    }
    // Asking the descriptor, not the path, means the thing judged is the thing read, even if the
    // name is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.systemError = errno;
        result.outcome = CappedRead::Outcome::CannotRead;
    } else if (S_ISDIR(status.st_mode)) {
        result.outcome = CappedRead::Outcome::Folder;
    } else if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        result.outcome = CappedRead::Outcome::NotAFile;
        result.kind = S_ISFIFO(status.st_mode) ? "a FIFO" : "a socket";
    } else if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > maxBytes) {
        result.outcome = CappedRead::Outcome::TooLarge;
    }
    if (result.outcome != CappedRead::Outcome::Read) {
        ::close(fd);
        return result;
    }
    // A device read from here waits for its data as any file does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.systemError = errno;
            result.outcome = CappedRead::Outcome::CannotRead;
            break;
        }
        if (n == 0) break;
        // Tested before appending, so the string never exceeds the cap; exactly maxBytes still
        // passes. With a cap of 100000, a device giving 65536 bytes twice is refused at 131072,
        // holding 65536.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            result.outcome = CappedRead::Outcome::TooLarge;
            break;
        }
        bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    // A partial read is not handed out; the swap also frees the memory, which clear() could keep.
    if (result.outcome != CappedRead::Outcome::Read) std::string().swap(bytes);
    return result;
}

std::string NotAFileToRead(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return "";
    if (S_ISDIR(status.st_mode)) return "a folder";
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    return "";
}

}  // namespace platform
