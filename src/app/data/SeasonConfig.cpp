#include "app/data/SeasonConfig.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/JsonField.h"

namespace app {

using platform::CountBounds;
using platform::JsonField;

namespace {

// One number field of the file, listed once: the reader and the error messages both use it.
struct NumberField {
    const char* name;
    float min;
    float max;
    bool minExclusive;     // the value must be above min, not at it
    const char* expected;  // for messages
};

float ReadNumber(const JsonField& group, const NumberField& field) {
    const JsonField value = group.Member(field.name, field.expected);
    const float number = value.Number();
    const bool low = field.minExclusive ? !(number > field.min) : number < field.min;
    if (low || number > field.max) value.Fail(field.expected);
    return number;
}

bool ReadBool(const JsonField& group, const char* name) { return group.Member(name, "true or false").Bool(); }

platform::Color32 ReadColour(const JsonField& group, const char* name) {
    constexpr const char* expected = "a colour [r, g, b, a] of four whole numbers from 0 to 255";
    const JsonField value = group.Member(name, expected);
    if (value.ArraySize(expected) != 4) value.Fail(expected);
    uint8_t channels[4];
    for (size_t i = 0; i < 4; ++i) {
        channels[i] = static_cast<uint8_t>(
            value.Element(i).Integer(CountBounds{0, 255}, "a colour channel, a whole number from 0 to 255"));
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

const NumberField kGameDuration{"gameDurationTotal", 0.0f, 3600.0f, true,
                                "seconds of the whole season, a number above 0 and at most 3600"};
const NumberField kDuration{"duration", 0.0f, 600.0f, true,
                            "seconds of the game, a number above 0 and at most 600"};
const NumberField kSweetSpot{"sweetSpot", 0.0f, 1.0f, false, "a gauge level from 0 to 1"};
// A held button must lift the gauge past the level that starts the game (0.467) within
// seconds: 0.001 a frame takes 467 frames, about 8 s at 60 frames a second. Below that the
// game never starts for a player, and a rise under a float's step at 0.5 moves nothing.
const NumberField kIncrease{"increasePerFrame", 0.001f, 1.0f, false,
                            "a gauge rise per held frame from 0.001 to 1 (the game starts once a held "
                            "button lifts the gauge past 0.467)"};
const NumberField kDecrease{"decreasePerFrame", 0.0f, 1.0f, false, "a gauge change per frame from 0 to 1"};

WeatherGameTuning ReadGame(const JsonField& root, const char* groupName) {
    const JsonField group =
        root.Member(groupName, std::string("the group \"") + groupName + "\" (an object)");
    group.RequireObject("the group of one weather game (an object)");
    group.RejectUnknownMembers({"duration", "sweetSpot", "increasePerFrame", "decreasePerFrame"});
    WeatherGameTuning game;
    game.duration = ReadNumber(group, kDuration);
    game.sweetSpot = ReadNumber(group, kSweetSpot);
    game.increasePerFrame = ReadNumber(group, kIncrease);
    game.decreasePerFrame = ReadNumber(group, kDecrease);
    return game;
}

}  // namespace

std::string DefaultSeasonFilePath() {
    const char* assets = std::getenv("COFFEE_ASSETS_DIR");
    return std::string(assets && *assets ? assets : COFFEE_ASSETS_DIR) + "/season.json";
}

SeasonConfig ParseSeasonFile(std::string_view text, const std::string& file) {
    // Malformed text, a number beyond a double and a key written twice are refused as in the
    // plant's configuration.
    const nlohmann::json document = platform::ParseStrictJson(text, file);
    JsonField root(document, file);
    root.RequireObject(
        "an object with the groups \"Timeline\", \"RainGame\", \"SunGame\", \"Colours\", \"App\"");
    root.RejectUnknownMembers({"Timeline", "RainGame", "SunGame", "Colours", "App"});

    SeasonConfig config;
    config.file = file;

    const JsonField timeline = root.Member("Timeline", "the group \"Timeline\" (an object)");
    timeline.RequireObject("the group \"Timeline\" (an object)");
    timeline.RejectUnknownMembers({"gameDurationTotal", "treeIsLowQuality", "isInhouse"});
    config.gameDurationTotal = ReadNumber(timeline, kGameDuration);
    config.treeIsLowQuality = ReadBool(timeline, "treeIsLowQuality");
    config.isInhouse = ReadBool(timeline, "isInhouse");

    config.rain = ReadGame(root, "RainGame");
    config.sun = ReadGame(root, "SunGame");

    const JsonField colours = root.Member("Colours", "the group \"Colours\" (an object)");
    colours.RequireObject("the group \"Colours\" (an object)");
    struct ColourField {
        const char* name;
        platform::Color32 SeasonConfig::*member;
    };
    static const ColourField kColours[] = {
        {"success", &SeasonConfig::success},     {"starUnearned", &SeasonConfig::starUnearned},
        {"panel", &SeasonConfig::panel},         {"text", &SeasonConfig::text},
        {"leafGreen", &SeasonConfig::leafGreen}, {"cherryRed", &SeasonConfig::cherryRed},
        {"gauge", &SeasonConfig::gauge},         {"sunGauge", &SeasonConfig::sunGauge},
    };
    colours.RejectUnknownMembers(
        {"success", "starUnearned", "panel", "text", "leafGreen", "cherryRed", "gauge", "sunGauge"});
    for (const ColourField& field : kColours) config.*field.member = ReadColour(colours, field.name);

    const JsonField appGroup = root.Member("App", "the group \"App\" (an object)");
    appGroup.RequireObject("the group \"App\" (an object)");
    appGroup.RejectUnknownMembers({"targetFrameRate"});
    constexpr const char* rateExpected = "frames per second, a whole number from 1 to 240";
    config.targetFrameRate =
        appGroup.Member("targetFrameRate", rateExpected).Integer(CountBounds{1, 240}, rateExpected);
    return config;
}

SeasonConfig LoadSeasonFile(const std::string& file) {
    // A season file is a few hundred bytes; a device or a runaway file is not read whole.
    return ParseSeasonFile(platform::ReadCappedTextFile(file, 64u * 1024u, "season file"), file);
}

}  // namespace app
