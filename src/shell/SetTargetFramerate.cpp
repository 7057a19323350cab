/*
 * Startup and the setter both go through SetFrameRate; writing the public field directly changes
 * nothing in the engine until one of them runs.
 */
#include "shell/SetTargetFramerate.h"

#include "platform/Time.h"

void SetTargetFramerate::OnBeforeFirstFrame() { SetFrameRate(); }

void SetTargetFramerate::SetTargetFrameRate(int32_t value) {
    m_TargetFrameRate = value;
    SetFrameRate();
}

void SetTargetFramerate::SetFrameRate() { platform::Time::SetTargetFrameRate(m_TargetFrameRate); }
