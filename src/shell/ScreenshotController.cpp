/*
 * Takes a picture of the screen in a routine that ends either in a share request or in one console
 * error. TakeScreenshot only starts the routine; TakeSSAndShare then waits, captures, checks,
 * saves and shares in that order. A step that fails reports its reason and leaves by co_return,
 * before the request is built.
 */
#include "shell/ScreenshotController.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/input/Screen.h"
#include "platform/io/Files.h"
#include "platform/io/Image.h"
#include "platform/io/Png.h"
#include "platform/io/ScreenCapture.h"
#include "platform/services/Share.h"

namespace {

void ReportNothingShared(const std::string& why) {
    platform::Console::LogError("Screenshot: " + why + "; nothing was shared");
}

}  // namespace

void ScreenshotController::TakeScreenshot() { StartRoutine(TakeSSAndShare()); }

platform::Routine ScreenshotController::TakeSSAndShare() {
    co_await platform::EndOfFrame{};
    // The size is read after the wait, so it is compared with a capture taken at the same point.
    const int width = platform::Screen::Width();
    const int height = platform::Screen::Height();
    std::string error;
    std::filesystem::path path;
    std::vector<uint8_t> png;
    {
        platform::Image image;
        if (!platform::ScreenCapture::Capture(image, error)) {
            ReportNothingShared("the screen could not be read: " + error);
            co_return;
        }
        if (image.width != width || image.height != height) {
            ReportNothingShared("the finished frame is " + std::to_string(image.width) + " x " +
                                std::to_string(image.height) + " pixels but the screen is " +
                                std::to_string(width) + " x " + std::to_string(height));
            co_return;
        }
        std::filesystem::path folder;
        if (!platform::CacheDirectory(folder, error)) {
            ReportNothingShared(error);
            co_return;
        }
        path = folder / kFileName;
        // The || stops at a failed encoding, so the file is written only from a complete PNG;
        // error holds the reason in both cases.
        if (!platform::EncodePng(image, png, error) || !platform::WriteFileAtomic(path, png, error)) {
            ReportNothingShared("the picture could not be saved: " + error);
            co_return;
        }
    }  // the image goes before the dialog starts
    // The path names the file just written, and png is moved from here, so its bytes must not be
    // used afterwards.
    platform::ShareRequest()
        .AddFile(path.string(), std::move(png))
        .SetSubject(std::string(kSubject))
        .SetText(std::string(kText))
        .Share();
}

void ScreenshotController::RegisterOperations() {
    platform::RegisterOperation<ScreenshotController>("TakeScreenshot",
                                                      &ScreenshotController::TakeScreenshot);
}
