// The checks that read the engine: the once-per-frame watch against its frame counter, and
// whether the running renderer draws a shader.

#include <gtest/gtest.h>

#include "diagnostics/AssertDebug.h"
#include "diagnostics/AssertDebugObjects.h"
#include "platform/Engine.h"
#include "platform/ShaderSupport.h"

using Quarnwell::DebugUtils::AssertDebugObjects;

TEST(AssertAtMostOncePerFrame, SecondCallInOneFrameFailsAndEveryCallStoresTheFrame) {
    platform::Engine engine;
    AssertDebugObjects::AssertAtMostOncePerFrame watch;
    // No frame has this number, so the first call can never look like a repeat. The check returns
    // true when it fails.
    EXPECT_EQ(watch.lastFrame, -1);

    engine.Step();
    EXPECT_FALSE(watch.AtMostOncePerFrame());
    EXPECT_EQ(watch.lastFrame, 1);
    EXPECT_TRUE(watch.AtMostOncePerFrame());
    EXPECT_EQ(watch.lastFrame, 1);

    // Frame 2 passes without a call, which is no failure: only a second call in the same frame is,
    // and the stored number jumps from 1 to 3.
    engine.RunFrames(2);
    EXPECT_FALSE(watch.AtMostOncePerFrame());
    EXPECT_EQ(watch.lastFrame, 3);
}

TEST(AssertShaderIsSupported, AsksTheEngineWhatTheRendererDraws) {
    using Quarnwell::DebugUtils::AssertDebug;
    platform::SetSupportedShaders({"leaf", "fruit"});
    EXPECT_FALSE(AssertDebug::AssertShaderIsSupported("leaf", "leaves need their shader"));
    EXPECT_TRUE(AssertDebug::AssertShaderIsSupported("water", "no water shader here"));
    // With an empty set even "leaf", accepted above, is reported as unsupported. It also leaves no
    // shaders registered for later tests.
    platform::SetSupportedShaders({});
    EXPECT_TRUE(AssertDebug::AssertShaderIsSupported("leaf", "no renderer has started"));
}
