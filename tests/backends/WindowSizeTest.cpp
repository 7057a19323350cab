// The game window's first size: the phone's portrait shape, as high as the display's usable
// area allows below the window's title bar, so its top and bottom are never off-screen.

#include <gtest/gtest.h>

#include "backends/desktop/DesktopWindow.h"

namespace {

TEST(WindowSize, ThePortraitWindowFitsTheUsableArea) {
    struct Case {
        int usableWidth, usableHeight;
        int width, height;
    };
    const Case cases[] = {
        {1280, 1024, 450, 976},   // the virtual display of the window checks
        {1920, 1080, 476, 1032},  // a laptop's screen
        {1920, 1040, 457, 992},   // the same with a panel
        {2560, 1440, 642, 1392},  // taller: taller window
        {1280, 800, 347, 752},    // a small display
        {400, 2000, 400, 866},    // narrow: the width decides
        {100, 100, 160, 346},     // never below the least size
    };
    for (const Case& c : cases) {
        const backends::WindowSize size = backends::FitPortrait(c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
        if (c.usableHeight > 346) {
            EXPECT_LE(size.height + 48, c.usableHeight) << "the title bar is off-screen";
            EXPECT_LE(size.width, c.usableWidth);
        }
    }
}

}  // namespace
