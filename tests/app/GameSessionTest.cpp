// The one game session that the commands, the harnesses and the benchmarks set up: the room is
// the phone's AR for exactly the session's life, the seed fixes the clock the plant is seeded
// from and the clock is the caller's again afterwards, the screen is sized before the scene
// loads, and the season alone has no AR and no game scenes.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "ScriptedSession.h"
#include "app/play/GameSession.h"
#include "platform/ConsoleCapture.h"
#include "platform/ar/AR.h"
#include "platform/input/Screen.h"
#include "platform/math/Clock.h"

namespace {

using scripted::Assets;

TEST(GameSession, InstallsItsRoomAsTheARProviderForItsLifeOnly) {
    platform::ConsoleCapture console;
    ASSERT_EQ(platform::CurrentARProvider(), nullptr);
    {
        app::GameSession session(Assets());
        ASSERT_TRUE(session.HasWorld());
        EXPECT_EQ(platform::CurrentARProvider(), &session.World());
        session.Load(app::kHomeGameScene);
        session.Engine().RunFrames(5);
        EXPECT_EQ(platform::CurrentARProvider(), &session.World());
        EXPECT_NE(session.Objects().languagePanel, nullptr);
    }
    EXPECT_EQ(platform::CurrentARProvider(), nullptr);
}

TEST(GameSession, TheSeedFixesTheClockUntilTheSessionEnds) {
    platform::ConsoleCapture console;
    const platform::LocalTime callers = platform::MakeLocalTime(2027, 1, 4, 7, 0, 0, 123);
    platform::FixedClock callersClock(callers);
    platform::SetClock(&callersClock);
    struct Case {
        std::optional<int> seed;
        platform::LocalTime during;
    };
    const Case cases[] = {
        {7, platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, 7)},
        {999, platform::MakeLocalTime(2026, 3, 1, 9, 0, 0, 999)},
        {std::nullopt, callers},  // no seed: the caller's clock runs the session
    };
    for (const Case& c : cases) {
        {
            app::GameSession session(Assets(), {.seed = c.seed});
            EXPECT_EQ(platform::GetClock().Now(), c.during) << c.seed.value_or(-1);
        }
        // A fixed clock gives way to the system clock when it goes, as SeasonClock does.
        if (c.seed) {
            EXPECT_NE(platform::GetClock().Now(), c.during);
            platform::SetClock(&callersClock);
        }
        EXPECT_EQ(platform::GetClock().Now(), callers);
    }
    platform::SetClock(nullptr);
}

TEST(GameSession, SizesTheScreenOnlyWhenAskedTo) {
    platform::ConsoleCapture console;
    platform::Screen::SetSize(640, 480);
    {
        app::GameSession session(Assets());
        EXPECT_EQ(std::make_pair(platform::Screen::Width(), platform::Screen::Height()),
                  std::make_pair(640, 480));
    }
    {
        app::GameSession session(Assets(), {.screen = {{540, 1170}}});
        EXPECT_EQ(std::make_pair(platform::Screen::Width(), platform::Screen::Height()),
                  std::make_pair(540, 1170));
    }
}

TEST(GameSession, TheSeasonAloneHasNoARAndNoGameScenes) {
    platform::ConsoleCapture console;
    app::GameSession session(*Assets().season, {.seed = 7});
    EXPECT_FALSE(session.HasWorld());
    EXPECT_THROW(session.World(), std::logic_error);
    EXPECT_EQ(platform::CurrentARProvider(), nullptr);
    EXPECT_THROW(session.Load(app::kHomeGameScene), std::invalid_argument);
    session.Load(app::kSeasonScene);
    session.Engine().RunFrames(5);
    ASSERT_NE(session.Season().growButton, nullptr);
    EXPECT_TRUE(session.Season().growButton->ActiveInHierarchy());
}

}  // namespace
