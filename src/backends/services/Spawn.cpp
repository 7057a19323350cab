/*
 * Starts child programs and keeps track of those nobody waits for. Start first collects finished
 * children, then spawns the new one and either blocks for its exit status or stores its pid in
 * running_. Stored pids are polled without blocking at the next Start and once more on
 * destruction, so no thread or signal handler is needed. FindProgram is a separate lookup that
 * starts nothing.
 */
#include "backends/services/Spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace backends {

std::string FindProgram(const std::string& program) {
    if (program.empty()) return "";
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0 ? program : "";
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = rest.find(':');
        std::string folder(rest.substr(0, colon));
        // An empty PATH entry means the current directory: "/a::/b" tries /a, then ".", then /b.
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return "";
        rest.remove_prefix(colon + 1);
    }
}

ProgramStarter::~ProgramStarter() { ReapFinished(); }

void ProgramStarter::ReapFinished() {
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running, so only those pids stay in the list.
        return ::waitpid(pid, &status, WNOHANG) != 0;  // finished, or not ours any more
    });
}

bool ProgramStarter::Start(const std::vector<std::string>& argv, bool waitForExit, std::string& error) {
    ReapFinished();
    if (argv.empty() || argv[0].empty()) {
        error = "no program to start";
        return false;
    }
    std::vector<std::string> owned = argv;  // posix_spawnp takes non-const strings
    std::vector<char*> pointers;
    pointers.reserve(owned.size() + 1);
    for (std::string& argument : owned) pointers.push_back(argument.data());
    // The argument array must end in a null pointer; the others point into `owned`, which has to
    // outlive the spawn call.
    pointers.push_back(nullptr);
    const std::string& program = argv[0];
    pid_t pid = 0;
    // The game ignores SIGPIPE (a closed pipe fails a write, it does not end the game); the
    // programs it starts get the default back, as they would from a shell.
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int failed = ::posix_spawnp(&pid, program.c_str(), nullptr, &attributes, pointers.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    // posix_spawnp returns the error number itself, so the message uses `failed`, not errno.
    if (failed != 0) {
        error = "could not start " + program + ": " + std::strerror(failed);
        return false;
    }
    if (!waitForExit) {
        running_.push_back(pid);
        return true;
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR just waits again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = program + ": lost track of it: " + std::strerror(errno);
            return false;
        }
    }
    // The exit status is meaningful only after a normal exit, hence WIFEXITED is tested first;
    // status 3 reports "failed (exit status 3)".
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = program + " failed (" +
                (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                   : std::string("killed")) +
                ")";
        return false;
    }
    return true;
}

}  // namespace backends
