#pragma once
// The desktop's browser: opens an address with `xdg-open URL`, started by posix_spawnp with an
// argument vector, never through a shell, so no character of the address is ever read as a
// command. Addresses are checked again here (platform::IsOpenableUrl) before anything starts.
//
// Can: start the program and, when asked, wait for it and report its exit status. Cannot:
// tell whether a browser really showed the page (xdg-open returns before it does).

#include <string>

#include "backends/services/Spawn.h"
#include "platform/services/Browser.h"

namespace backends {

struct UrlOpenerSettings {
    std::string program = "xdg-open";  // looked up on PATH; tests point it at a probe script
    bool waitForExit = false;          // wait for the program and fail on a non-zero exit
};

class XdgUrlOpener final : public platform::UrlOpener {
public:
    XdgUrlOpener() = default;
    explicit XdgUrlOpener(UrlOpenerSettings settings) : settings_(std::move(settings)) {}

    bool Open(const std::string& url, std::string& error) override;

private:
    UrlOpenerSettings settings_;
    ProgramStarter starter_;  // collects the programs it started once they finish
};

}  // namespace backends
