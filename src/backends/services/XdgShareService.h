#pragma once
// The desktop's share dialog: a new mail with the subject, the text and the files attached
// (`xdg-email --subject S --body T --attach FILE...`) where xdg-email is installed, otherwise
// the first file opened with `xdg-open FILE` (subject and text have nowhere to go then).
// Programs start through posix_spawnp with an argument vector, never a shell.
//
// Can: start the program and, when asked, wait for it and report its exit status. Cannot:
// tell whether anything was sent (the composer returns before the mail goes, if it ever does).
// Files must be absolute paths to regular files, so none can pass for an option.

#include <string>

#include "backends/services/Spawn.h"
#include "platform/services/Share.h"

namespace backends {

struct ShareServiceSettings {
    std::string emailProgram = "xdg-email";  // looked up on PATH; tests point these at probes
    std::string openProgram = "xdg-open";    // used when the mail program is not there
    bool waitForExit = false;                // wait for the program and fail on a non-zero exit
};

class XdgShareService final : public platform::ShareService {
public:
    XdgShareService() = default;
    explicit XdgShareService(ShareServiceSettings settings) : settings_(std::move(settings)) {}

    bool Share(const platform::ShareContent& content, std::string& error) override;

private:
    ShareServiceSettings settings_;
    ProgramStarter starter_;
};

}  // namespace backends
