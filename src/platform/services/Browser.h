#pragma once

// Opening a web address in the system's browser (the printable marker's PDF).
//
// The contract:
//   - Only http, https and file addresses open: "http://", "https://" or "file://" (in any
//     case), followed by at least one character, with no whitespace or control character
//     anywhere. Everything else (javascript:, ftp:, a bare path, an address starting with '-'
//     that a program could take for an option) is refused with a console warning and false.
//   - An accepted address goes to the current opener as one argument of a program started
//     without a shell (backends/services/XdgUrlOpener.h on the desktop), so nothing in it is
//     ever run as a command. Without an opener the address is refused with a warning.
//   - Tests install a RecordingUrlOpener.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens an address that IsOpenableUrl accepted. false and `error` filled on failure.
    virtual bool Open(const std::string& url, std::string& error) = 0;
};

// Keeps every address it is asked to open, for tests.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url, std::string&) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class Browser {
public:
    // true when the address was handed to the opener and it started.
    static bool OpenUrl(const std::string& url);
    // Installs `opener` (nullptr: none); the caller keeps it alive while installed. Returns
    // the one installed before.
    static UrlOpener* SetOpener(UrlOpener* opener);
};

// The address check of the contract above.
bool IsOpenableUrl(std::string_view url);

}  // namespace platform
