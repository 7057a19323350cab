/*
 * Builds up a share request in content_ and passes it to the one service held in g_service, which
 * all requests use. A missing service or a failed start ends in a console warning and false.
 */
#include "platform/services/Share.h"

#include <utility>

#include "platform/Console.h"

namespace platform {
namespace {

ShareService* g_service = nullptr;  // see ShareRequest::SetService

}  // namespace

// Paths and bytes are pushed together, even when bytes is empty, so files[i] and fileBytes[i]
// describe the same file.
ShareRequest& ShareRequest::AddFile(std::string path, std::vector<uint8_t> bytes) {
    content_.files.push_back(std::move(path));
    content_.fileBytes.push_back(std::move(bytes));
    return *this;
}

ShareRequest& ShareRequest::SetSubject(std::string subject) {
    content_.subject = std::move(subject);
    return *this;
}

ShareRequest& ShareRequest::SetText(std::string text) {
    content_.text = std::move(text);
    return *this;
}

bool ShareRequest::Share() {
    if (!g_service) {
        Console::LogWarning("Share: no share service on this device; nothing was shared");
        return false;
    }
    std::string error;
    // content_ is not cleared, so a second call shares the same content again.
    if (!g_service->Share(content_, error)) {
        Console::LogWarning("Share: could not start sharing: " + error);
        return false;
    }
    return true;
}

ShareService* ShareRequest::SetService(ShareService* service) { return std::exchange(g_service, service); }

}  // namespace platform
