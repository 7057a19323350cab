/*
 * Checks an address and hands it to one process-wide opener. OpenUrl runs the check first, then
 * looks for an opener, then calls it; each failure logs a warning and returns false.
 */
#include "platform/services/Browser.h"

#include <utility>

#include "platform/Console.h"

namespace platform {
namespace {

UrlOpener* g_opener = nullptr;  // see Browser::SetOpener

// prefix must be lower case, since only text is folded, and only for ASCII letters.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as a console line may show it: control characters become '?', and a very long
// one is cut.
std::string Printable(std::string_view url) {
    // The limit counts bytes, so the cut can fall inside a multi-byte character.
    std::string text(url.substr(0, 200));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    if (url.size() > 200) text += "...";
    return text;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (const unsigned char c : url) {
        // The unsigned type matters: as negative chars, bytes from 0x80 up would pass for control
        // characters and be refused.
        if (c <= 0x20 || c == 0x7F) return false;  // whitespace and control characters
    }
    for (std::string_view scheme : {"http://", "https://", "file://"}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    }
    return false;
}

bool Browser::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Console::LogWarning("Browser: refused to open \"" + Printable(url) +
                            "\"; only http://, https:// and file:// addresses are opened");
        return false;
    }
    if (!g_opener) {
        // The address is logged without Printable because the check has already ruled out control
        // characters.
        Console::LogWarning("Browser: no browser on this device to open \"" + url + "\"");
        return false;
    }
    std::string error;
    if (!g_opener->Open(url, error)) {
        Console::LogWarning("Browser: could not open \"" + url + "\": " + error);
        return false;
    }
    return true;
}

UrlOpener* Browser::SetOpener(UrlOpener* opener) { return std::exchange(g_opener, opener); }

}  // namespace platform
