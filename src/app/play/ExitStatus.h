#pragma once
// The exit statuses every subcommand keeps, and the replay that a command hands its status to:
//
//     0  success
//     1  a failure while running (a write failed, the season went wrong, no display)
//     2  bad usage or bad input (an option, a path given as an option, a data file)
//
// Here, below the command line, so that the game played (a replay's verdict) returns the same
// numbers without reaching up into commands/.

namespace app {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

}  // namespace app
