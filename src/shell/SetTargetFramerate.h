#pragma once

// The frame rate the game loop aims for, applied before the first frame and whenever the
// property is written; the scene may set another value than 60.

#include <cstdint>

#include "platform/Component.h"

class SetTargetFramerate : public platform::ComponentOf<SetTargetFramerate> {
public:
    // Applies m_TargetFrameRate.
    void OnBeforeFirstFrame() override;

    int32_t targetFrameRate() const { return m_TargetFrameRate; }
    // Stores the value and applies it at once.
    void SetTargetFrameRate(int32_t value);

    int32_t m_TargetFrameRate = 60;  // frames per second, passed to the engine unchanged

private:
    // The engine's frame-rate target <- m_TargetFrameRate.
    void SetFrameRate();
};
