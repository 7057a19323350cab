/*
 * Keeps one width and height in a function-local static that the getters and SetSize share; 1080 x
 * 2340 holds until SetSize replaces it.
 */
#include "platform/input/Screen.h"

#include <algorithm>

namespace platform {
namespace {

struct ScreenSize {
    int width = 1080;
    int height = 2340;
};

ScreenSize& TheScreen() {
    static ScreenSize screen;
    return screen;
}

}  // namespace

int Screen::Width() { return TheScreen().width; }
int Screen::Height() { return TheScreen().height; }

void Screen::SetSize(int width, int height) {
    TheScreen().width = std::max(width, 1);
    TheScreen().height = std::max(height, 1);
}

}  // namespace platform
