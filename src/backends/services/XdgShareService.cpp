/*
 * Shares content by starting one of two desktop programs. The files are checked first, then the
 * mail program is looked up, and the opener is tried only when that lookup finds nothing. A mail
 * program that is found but fails ends the share with its error, without falling back.
 */
#include "backends/services/XdgShareService.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace backends {

bool XdgShareService::Share(const platform::ShareContent& content, std::string& error) {
    for (const std::string& file : content.files) {
        const std::filesystem::path path(file);
        std::error_code ignored;
        // The error_code overload makes a failed lookup count as "not a file" instead of throwing.
        if (!path.is_absolute() || !std::filesystem::is_regular_file(path, ignored)) {
            error = "\"" + file + "\" is not an absolute path to a file; nothing was shared";
            return false;
        }
    }
    const std::string email = FindProgram(settings_.emailProgram);
    if (!email.empty()) {
        // Each value is its own element, so spaces or quotes in the subject or text need no
        // escaping.
        std::vector<std::string> argv = {email, "--subject", content.subject, "--body", content.text};
        for (const std::string& file : content.files) {
            argv.push_back("--attach");
            argv.push_back(file);
        }
        return starter_.Start(argv, settings_.waitForExit, error);
    }
    if (content.files.empty()) {
        error = settings_.emailProgram + " is not installed and there is no file to open instead";
        return false;
    }
    const std::string open = FindProgram(settings_.openProgram);
    if (open.empty()) {
        error = "neither " + settings_.emailProgram + " nor " + settings_.openProgram + " is installed";
        return false;
    }
    return starter_.Start({open, content.files.front()}, settings_.waitForExit, error);
}

}  // namespace backends
