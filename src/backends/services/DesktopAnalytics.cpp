/*
 * Writes each analytics event as one line to the console and to a file, which is looked up in the
 * cache folder when none was given. Failures end as console warnings.
 */
#include "backends/services/DesktopAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Console.h"
#include "platform/io/Files.h"

namespace backends {

bool DesktopAnalytics::AppendLine(const std::filesystem::path& file, const std::string& line,
                                  std::string& error) {
    // O_NONBLOCK keeps the open from hanging on a FIFO without a reader. The fstat below checks
    // the opened descriptor, so the file checked is the file written.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = file.string() + ": cannot be opened for appending: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = file.string() + ": is not a regular file; nothing was written";
        return false;
    }
    const std::string text = line + "\n";
    const ssize_t written = ::write(fd, text.data(), text.size());
    // Saved because close may overwrite errno.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    // A short write sets no errno, so it is reported as EIO.
    if (written != static_cast<ssize_t>(text.size()) || !closed) {
        error = file.string() +
                ": the line could not be written whole: " + std::strerror(written < 0 ? writeErrno : EIO);
        return false;
    }
    return true;
}

void DesktopAnalytics::Send(const platform::AnalyticsEvent& event) {
    const std::string line = platform::FormatAnalyticsJson(event);
    platform::Console::Log("Analytics: " + line);
    std::string error;
    if (file_.empty()) {
        std::filesystem::path folder;
        if (!platform::CacheDirectory(folder, error)) {
            platform::Console::LogWarning("Analytics: " + error);
            return;
        }
        // Stored only once the folder is found, so after a failure the next event tries again.
        file_ = folder / "analytics.jsonl";
    }
    if (!AppendLine(file_, line, error)) platform::Console::LogWarning("Analytics: " + error);
}

}  // namespace backends
