// The once-per-frame watch against the engine's frame counter.

#include <gtest/gtest.h>

#include "diagnostics/AssertDebugObjects.h"
#include "platform/Engine.h"

using Quarnwell::DebugUtils::AssertDebugObjects;

TEST(AssertAtMostOncePerFrame, SecondCallInOneFrameFailsAndEveryCallStoresTheFrame)
{
    platform::Engine engine;
    AssertDebugObjects::AssertAtMostOncePerFrame watch;
    EXPECT_EQ(watch.lastFrame, -1);

    engine.Step();
    EXPECT_FALSE(watch.AtMostOncePerFrame());
    EXPECT_EQ(watch.lastFrame, 1);
    EXPECT_TRUE(watch.AtMostOncePerFrame());
    EXPECT_EQ(watch.lastFrame, 1);

    engine.RunFrames(2);
    EXPECT_FALSE(watch.AtMostOncePerFrame());
    EXPECT_EQ(watch.lastFrame, 3);
}
