/*
 * Rejects an address that platform::IsOpenableUrl refuses before any program starts, and passes
 * others on as one argument.
 */
#include "backends/services/XdgUrlOpener.h"

namespace backends {

bool XdgUrlOpener::Open(const std::string& url, std::string& error) {
    if (!platform::IsOpenableUrl(url)) {
        error = "only http://, https:// and file:// addresses are opened";
        return false;
    }
    return starter_.Start({settings_.program, url}, settings_.waitForExit, error);
}

}  // namespace backends
