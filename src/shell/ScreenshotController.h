#pragma once

// The share control's screenshot: after the frame has been drawn completely (plant, effects and
// the user interface), the screen goes into "shared img.png" in the game's cache folder and
// from there, with a subject and a text, to the system's share dialog.
//
// Each capture overwrites the same file, written to a temporary name and renamed, so a share
// dialog still reading the previous picture never sees half a file. A capture or a write that
// fails is an error on the console, and then nothing is shared: the dialog never offers a
// stale or missing picture.

#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"

class ScreenshotController : public platform::ComponentOf<ScreenshotController> {
public:
    static constexpr std::string_view kFileName = "shared img.png";  // the blank is part of it
    static constexpr std::string_view kSubject = "Subject goes here";
    static constexpr std::string_view kText = "Hello world!";

    // Starts TakeSSAndShare (bound to the share control).
    void TakeScreenshot();
    // Waits for the end of the frame, captures, writes the PNG and shares it.
    platform::Routine TakeSSAndShare();

    static void RegisterOperations();
};
