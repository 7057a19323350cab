#pragma once

// Sharing a file with the system's share dialog (the screenshot of the grown plant).
//
//     platform::ShareRequest().AddFile(path).SetSubject("...").SetText("...").Share();
//
// The contract:
//   - A request collects files (by path, no MIME type), a subject and a text; each setter
//     returns the request so the calls chain. Share hands the whole request to the current
//     share service and returns at once: the dialog's outcome (shared, cancelled) is never
//     reported back.
//   - The service starts whatever shows the dialog without a shell (backends/services/
//     XdgShareService.h on the desktop), so no character of a path, subject or text is ever
//     run as a command. A failure to start it, or no service at all, is a console warning.
//   - Tests install a RecordingShareService.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ShareContent {
    std::vector<std::string> files;  // paths, in the order added
    std::string subject;
    std::string text;
    // Each file's bytes as the sharer wrote them, beside its path (empty where it kept none):
    // the file itself may be replaced by another copy of the game before anyone reads it.
    std::vector<std::vector<uint8_t>> fileBytes;
    friend bool operator==(const ShareContent&, const ShareContent&) = default;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    // Starts the share dialog for `content`. false and `error` filled when it cannot start.
    virtual bool Share(const ShareContent& content, std::string& error) = 0;
};

// Keeps every request it is handed, for tests.
class RecordingShareService final : public ShareService {
public:
    bool Share(const ShareContent& content, std::string&) override {
        shared.push_back(content);
        return true;
    }
    std::vector<ShareContent> shared;
};

class ShareRequest {
public:
    // `bytes`: what the file holds, when the caller has it at hand.
    ShareRequest& AddFile(std::string path, std::vector<uint8_t> bytes = {});
    ShareRequest& SetSubject(std::string subject);
    ShareRequest& SetText(std::string text);
    // Hands the request to the current service. true when the dialog was started.
    bool Share();

    const ShareContent& Content() const { return content_; }

    // Installs `service` (nullptr: none); the caller keeps it alive while installed. Returns
    // the one installed before.
    static ShareService* SetService(ShareService* service);

private:
    ShareContent content_;
};

}  // namespace platform
