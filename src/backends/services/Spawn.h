#pragma once
// Starting a helper program of the desktop (a mail composer, a file opener) with an argument
// vector through posix_spawnp: never a shell, so no argument is ever read as a command.

#include <string>
#include <vector>

#include <sys/types.h>

namespace backends {

// Where `program` would be started from: itself when it names a path (contains '/') to an
// executable file, else the first executable of that name on PATH; "" when there is none.
std::string FindProgram(const std::string& program);

// Keeps the programs it started and collects them when they finish, so none lingers as a
// zombie.
class ProgramStarter {
public:
    ~ProgramStarter();
    // Starts argv[0] (looked up on PATH) with `argv`. When `waitForExit`, waits for it and fails
    // on a non-zero exit status. false and `error` filled on failure.
    bool Start(const std::vector<std::string>& argv, bool waitForExit, std::string& error);

private:
    void ReapFinished();
    std::vector<pid_t> running_;  // started without waiting, not yet collected
};

}  // namespace backends
