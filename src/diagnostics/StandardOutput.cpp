#include "diagnostics/StandardOutput.h"

#include <cerrno>
#include <ctime>
#include <iostream>

#include <pthread.h>
#include <signal.h>

namespace Quarnwell::DebugUtils {

namespace {

// Holds SIGPIPE back on the calling thread while it lives.
class SigpipeHeldBack {
public:
    SigpipeHeldBack() {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        // Only a blocked signal can be pending; one that is, is not ours to take.
        wasPending_ = IsPending();
        masked_ = pthread_sigmask(SIG_BLOCK, &sigpipe_, &previous_) == 0;
    }
    ~SigpipeHeldBack() {
        if (!masked_) {
            return;
        }
        if (writeFailed_ && !wasPending_ && IsPending()) {
            const timespec noWait{};
            while (sigtimedwait(&sigpipe_, nullptr, &noWait) < 0 && errno == EINTR) {}
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

    // The write failed; if it found a closed pipe, its SIGPIPE now waits on this thread.
    void WriteFailed() { writeFailed_ = true; }

private:
    static bool IsPending() {
        sigset_t pending;
        sigemptyset(&pending);
        return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t sigpipe_{};
    sigset_t previous_{};
    bool wasPending_ = false;
    bool masked_ = false;
    bool writeFailed_ = false;
};

}  // namespace

std::error_code WriteToStandardOutput(std::string_view text) {
    // The caller's errno is left as it was.
    const int callersErrno = errno;
    int error = 0;
    {
        SigpipeHeldBack held;
        std::cout.clear();
        errno = 0;
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.put('\n');
        std::cout.flush();
        if (!std::cout) {
            error = errno != 0 ? errno : EIO;
            held.WriteFailed();
        }
    }
    errno = callersErrno;
    return error == 0 ? std::error_code() : std::error_code(error, std::generic_category());
}

}  // namespace Quarnwell::DebugUtils
