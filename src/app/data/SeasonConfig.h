#pragma once
// The season's tuning (assets/season.json): what a designer changes without a compiler.
//
//   "Timeline"  gameDurationTotal (seconds from 0 to 1 at one step a frame, > 0),
//               treeIsLowQuality, isInhouse (the month marker's in-house layout)
//   "RainGame", "SunGame"
//               duration (seconds, > 0), sweetSpot (0..1), increasePerFrame (gauge per
//               held frame, 0.001..1: the game must be able to start) and decreasePerFrame
//               (gauge per frame, 0..1)
//   "Colours"   success, starUnearned, panel, text, leafGreen, cherryRed, gauge, sunGauge:
//               [r, g, b, a] in 8-bit channels 0..255
//   "App"       targetFrameRate (frames per second, 1..240)
//
// Every field is required and unknown ones are refused, so a misspelt field is reported
// instead of silently keeping a default. Every mistake is one ConfigError naming the file,
// the JSON path and what was expected; nothing is handed out until the whole file is read.

#include <string>
#include <string_view>

#include "app/data/ConfigError.h"
#include "platform/math/Color.h"

namespace app {

struct WeatherGameTuning {
    float duration = 15.0f;           // seconds of the timed game
    float sweetSpot = 0.5f;           // 0..1, the gauge level that scores 1
    float increasePerFrame = 0.005f;  // gauge rise per held frame
    float decreasePerFrame = 0.005f;  // gauge fall per released frame
};

struct SeasonConfig {
    std::string file;                  // where it was read from
    float gameDurationTotal = 240.0f;  // seconds
    bool treeIsLowQuality = false;
    bool isInhouse = false;
    WeatherGameTuning rain;
    WeatherGameTuning sun;
    platform::Color32 success{215, 175, 98, 255};       // an earned star
    platform::Color32 starUnearned{120, 110, 98, 255};  // a star not earned
    platform::Color32 panel{250, 244, 232, 240};        // panel backgrounds
    platform::Color32 text{62, 44, 32, 255};            // labels
    platform::Color32 leafGreen{46, 110, 58, 255};      // the good zone, the grow button
    platform::Color32 cherryRed{178, 34, 40, 255};      // the restart button, accents
    platform::Color32 gauge{70, 140, 205, 255};         // the water gauge
    platform::Color32 sunGauge{240, 176, 48, 255};      // the sun gauge
    int targetFrameRate = 60;
};

// The shipped file: season.json in $COFFEE_ASSETS_DIR if set, else in the source tree's assets.
std::string DefaultSeasonFilePath();

// Reads and checks `file`. Throws ConfigError (unreadable file, malformed JSON, any bad field).
SeasonConfig LoadSeasonFile(const std::string& file);
// The same for a text already in memory; `file` only names it in messages.
SeasonConfig ParseSeasonFile(std::string_view text, const std::string& file);

}  // namespace app
