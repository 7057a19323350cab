#include "platform/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

// A path for a message: a name given on a command line can be any length; the first 200
// characters say which one it was.
std::string Named(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.size() <= 200) return text;
    return text.substr(0, 200) + "... (" + std::to_string(text.size()) + " characters)";
}

// Copies errno first, since building the message calls other functions that may change it. For the
// same reason callers build the message before they close or unlink anything.
std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    const int code = errno;
    return what + " '" + Named(path) + "': " + std::strerror(code);
}

// What stands at `path`, for a refusal: "" when nothing is or a regular file is.
std::string WhatIsInTheWay(const std::filesystem::path& path) {
    // lstat does not follow a link, so a symbolic link is reported as itself even when its target
    // is a regular file or is gone. Errors other than ENOENT also come back as a reason, so a path
    // that cannot be examined is refused.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (S_ISREG(status.st_mode)) return "";
    if (S_ISLNK(status.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device";
    if (S_ISFIFO(status.st_mode)) return "it is a FIFO";
    if (S_ISSOCK(status.st_mode)) return "it is a socket";
    return "it is not a regular file";
}

std::string Refusal(const std::filesystem::path& path, const std::string& why) {
    return "refusing to write '" + Named(path) + "': " + why + "; only a missing or regular file is written";
}

}  // namespace

bool CheckWriteTarget(const std::filesystem::path& path, std::string& error) {
    if (path.empty()) {
        error = "no file name given to write";
        return false;
    }
    // A path such as "out/" has an empty last part and stops here, before anything on disk is
    // looked at.
    if (!path.has_filename()) {
        error = Refusal(path, "it names a folder, not a file");
        return false;
    }
    if (const std::string why = WhatIsInTheWay(path); !why.empty()) {
        error = Refusal(path, why);
        return false;
    }
    // A bare name such as "a.png" has an empty parent path, which stands for the current folder.
    // Unlike the check of the target, stat follows links here, so a link to a folder is accepted
    // as the folder.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = "cannot write '" + Named(path) + "': the folder '" + Named(folder) + "' does not exist";
        return false;
    }
    // Making an entry in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error =
            "cannot write '" + Named(path) + "': the folder '" + Named(folder) + "' does not take new files";
        return false;
    }
    return true;
}

namespace {

// "<name>.tmp-<pid>" beside `path` for each process id that is no longer running: what a
// write cut off by a signal or a crash left. Only regular files are removed; a name whose pid
// runs (another copy of the game writing the same file now) is never touched.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::stol(digits);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(it->path().c_str());
    }
}

std::filesystem::path TemporaryOf(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid());
    return temporary;
}

// Writes `bytes` whole to the temporary of `path`, synced to the disk.
bool WriteTemporary(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
    if (!CheckWriteTarget(path, error)) return false;
    RemoveStaleTemporaries(path);
    const std::filesystem::path temporary = TemporaryOf(path);
    // O_EXCL and O_NOFOLLOW: never write through something planted at the temporary name. A
    // regular file left there by an earlier process of the same id is removed first.
    if (WhatIsInTheWay(temporary).empty()) ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = SystemError("cannot create", temporary);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = SystemError("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = SystemError("cannot finish writing", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Renames the finished temporary over `path`, the target looked at again first.
bool RenameTemporary(const std::filesystem::path& path, std::string& error) {
    const std::filesystem::path temporary = TemporaryOf(path);
    // The target may have changed while the file was written.
    if (const std::string why = WhatIsInTheWay(path); !why.empty()) {
        error = Refusal(path, why);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemError("cannot rename the finished file to", path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                     std::string& error) {
    return WriteTemporary(path, bytes, error) && RenameTemporary(path, error);
}

bool WriteFilesAtomic(const std::vector<FileToWrite>& files, std::string& error) {
    for (size_t i = 0; i < files.size(); ++i) {
        if (!WriteTemporary(files[i].path, *files[i].bytes, error)) {
            for (size_t j = 0; j < i; ++j) ::unlink(TemporaryOf(files[j].path).c_str());
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (!RenameTemporary(files[i].path, error)) {
            // Those renamed already are whole files; the rest are not put in place.
            for (size_t j = i + 1; j < files.size(); ++j) ::unlink(TemporaryOf(files[j].path).c_str());
            return false;
        }
    }
    return true;
}

// Replaces what `bytes` held; an empty file gives an empty vector and true. When the file cannot
// be opened, `bytes` is left as it was.
bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = SystemError("cannot open", path);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = SystemError("cannot read", path);
        return false;
    }
    return true;
}

bool CacheDirectory(std::filesystem::path& directory, std::string& error) {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".cache";
    } else {
        error = "neither XDG_CACHE_HOME nor HOME is set: no cache folder for the game";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    directory = base / "coffee-ar";
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
        error = SystemError("cannot create the cache folder", directory);
        return false;
    }
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        error = "the cache folder '" + Named(directory) + "' is not a folder";
        return false;
    }
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        error = "the cache folder '" + Named(directory) + "' does not take new files (" +
                std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace platform
