#pragma once

// A sprite: a picture that UI images show. Ours are vector files (assets/ui/*.svg); the
// renderer backend decodes the file when it is loaded (so a missing or broken file is reported
// then, not in a frame) and rasterises it at the size it is drawn, so it stays sharp.

#include <memory>
#include <string>

#include "platform/math/Vector.h"

namespace platform {

struct Sprite {
    std::string name;                    // "panel"; for messages and tools
    std::string file;                    // where it was loaded from
    Vector2 size;                        // its own size in reference pixels (the file's view box)
    std::shared_ptr<const void> vector;  // the decoded document; read by the renderer backend only
};

}  // namespace platform
