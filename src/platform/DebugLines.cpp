#include "platform/DebugLines.h"

#include <vector>

namespace platform {

namespace {

// The frame's lines; the vector keeps its room from frame to frame.
std::vector<DebugLine>& Lines() {
    static std::vector<DebugLine> lines;
    return lines;
}

}  // namespace

void DebugLines::Add(Vector3 from, Vector3 to, Color color) { Lines().push_back({from, to, color}); }

std::span<const DebugLine> DebugLines::ThisFrame() { return Lines(); }

void DebugLines::Clear() { Lines().clear(); }

}  // namespace platform
