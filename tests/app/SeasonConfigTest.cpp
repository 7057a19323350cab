// The season file: the shipped one loads whole, and a file that is missing, malformed,
// mistyped or out of range is refused with one message naming the file, the JSON path and
// what was expected.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/data/SeasonConfig.h"

namespace {

using nlohmann::json;

// Feeds the season reader real and damaged text and compares what comes out. The damaged cases
// begin as the shipped file parsed into a JSON tree, get one mistake in memory and are dumped back
// to text for ParseSeasonFile, so nothing on disk changes. SeasonErrorOf turns the thrown
// ConfigError into a string that the table's messages are matched against. Each case parses a
// fresh copy, so their order does not matter.
json ShippedSeason() {
    std::ifstream in(app::DefaultSeasonFilePath());
    return json::parse(in);
}

// Gives "" when the text loads, so a mistake that slips through shows up as a mismatch with its
// message. Only ConfigError is caught; another exception leaves here and fails the test by itself.
std::string SeasonErrorOf(const std::string& text) {
    try {
        app::ParseSeasonFile(text, "season.json");
    } catch (const app::ConfigError& error) {
        return error.what();
    }
    return "";
}

TEST(SeasonConfig, ShippedFileLoadsTheDesignersNumbers) {
    const app::SeasonConfig c = app::LoadSeasonFile(app::DefaultSeasonFilePath());
    EXPECT_EQ(c.gameDurationTotal, 240.0f);
    EXPECT_EQ(c.rain.duration, 15.0f);
    EXPECT_EQ(c.sun.duration, 15.0f);
    EXPECT_EQ(c.rain.sweetSpot, 0.5f);
    // Compared without a tolerance: 0.005 has no exact float, so the reader must arrive at the
    // same rounded float as this literal.
    EXPECT_EQ(c.sun.increasePerFrame, 0.005f);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(c.success, (platform::Color32{215, 175, 98, 255}));
    EXPECT_EQ(c.targetFrameRate, 60);
    EXPECT_FALSE(c.isInhouse);
}

TEST(SeasonConfig, AMissingFileNamesItself) {
    try {
        app::LoadSeasonFile("/nonexistent/season.json");
        // Needed because the check sits in the catch block: without it a load that succeeds would
        // pass unnoticed.
        FAIL() << "loaded a file that does not exist";
    } catch (const app::ConfigError& error) {
        EXPECT_STREQ(error.what(),
                     "/nonexistent/season.json: cannot open the season file (No such file or directory)");
    }
}

TEST(SeasonConfig, MalformedJsonGivesLineAndColumn) {
    // The column counts from 1 and points at the token after the trailing comma: the inner '{' is
    // column 15, the field name fills 16 to 34, 240 fills 37 to 39, the comma is 40 and the stray
    // '}' is 41.
    EXPECT_EQ(SeasonErrorOf("{\n  \"Timeline\": {\"gameDurationTotal\": 240,}\n}"),
              "season.json: malformed JSON at line 2, column 41: syntax error while parsing object key - "
              "unexpected '}'; expected string literal");
}

struct BadSeasonField {
    const char* what;
    std::function<void(json&)> mistake;
    const char* message;
};

class SeasonConfigErrors : public ::testing::TestWithParam<BadSeasonField> {};

TEST_P(SeasonConfigErrors, OneMessageWithFilePathAndExpectation) {
    json document = ShippedSeason();
    GetParam().mistake(document);
    // The whole message is compared, so a rewording in the loader has to be carried over to the
    // table.
    EXPECT_EQ(SeasonErrorOf(document.dump(2)), GetParam().message);
}

// One mistake a row, so the order in which the loader checks fields cannot change the message. The
// rate 1e-9 is above zero and still refused: the bound is 0.001, at which a gauge held from 0
// needs about 468 frames to pass 0.467.
const BadSeasonField kBadSeasonFields[] = {
    {"missing group", [](json& d) { d.erase("SunGame"); },
     "season.json: /SunGame: missing field; expected the group \"SunGame\" (an object)"},
    {"missing field", [](json& d) { d["RainGame"].erase("sweetSpot"); },
     "season.json: /RainGame/sweetSpot: missing field; expected a gauge level from 0 to 1"},
    {"misspelt field", [](json& d) { d["Timeline"]["gameDuration"] = 200; },
     "season.json: /Timeline/gameDuration: unknown field; expected one of gameDurationTotal, "
     "treeIsLowQuality, "
     "isInhouse"},
    {"number as text", [](json& d) { d["RainGame"]["duration"] = "15"; },
     "season.json: /RainGame/duration: expected a number, found the string \"15\""},
    {"season of no length", [](json& d) { d["Timeline"]["gameDurationTotal"] = 0; },
     "season.json: /Timeline/gameDurationTotal: expected seconds of the whole season, a number above 0 and "
     "at "
     "most 3600, found the number 0"},
    {"sweet spot off the gauge", [](json& d) { d["SunGame"]["sweetSpot"] = 1.5; },
     "season.json: /SunGame/sweetSpot: expected a gauge level from 0 to 1, found the number 1.5"},
    {"negative rate", [](json& d) { d["SunGame"]["decreasePerFrame"] = -0.01; },
     "season.json: /SunGame/decreasePerFrame: expected a gauge change per frame from 0 to 1, found the "
     "number -0.01"},
    {"a rain game that can never start", [](json& d) { d["RainGame"]["increasePerFrame"] = 0; },
     "season.json: /RainGame/increasePerFrame: expected a gauge rise per held frame from 0.001 to 1 (the "
     "game starts once a held button lifts the gauge past 0.467), found the number 0"},
    {"a sun game too slow to start", [](json& d) { d["SunGame"]["increasePerFrame"] = 1e-9; },
     "season.json: /SunGame/increasePerFrame: expected a gauge rise per held frame from 0.001 to 1 (the "
     "game starts once a held button lifts the gauge past 0.467), found the number 1e-09"},
    {"flag as number", [](json& d) { d["Timeline"]["isInhouse"] = 1; },
     "season.json: /Timeline/isInhouse: expected true or false, found the number 1"},
    {"colour of three channels",
     [](json& d) {
         // The path ends at the colour itself because the number of entries is wrong; one bad
         // entry, as in the next row, adds its index.
         d["Colours"]["success"] = json::array({215, 175, 98});
     },
     "season.json: /Colours/success: expected a colour [r, g, b, a] of four whole numbers from 0 to 255, "
     "found an "
     "array of 3"},
    {"colour channel as a fraction", [](json& d) { d["Colours"]["panel"][1] = 0.9; },
     "season.json: /Colours/panel/1: expected a colour channel, a whole number from 0 to 255, found the "
     "number 0.9"},
    {"frame rate out of range", [](json& d) { d["App"]["targetFrameRate"] = 1000; },
     "season.json: /App/targetFrameRate: expected frames per second, a whole number from 1 to 240, found the "
     "number 1000"},
    {"not an object", [](json& d) { d = json::array(); },
     "season.json: /: expected an object with the groups \"Timeline\", \"RainGame\", \"SunGame\", "
     "\"Colours\", "
     "\"App\", found an array of 0"},
};

INSTANTIATE_TEST_SUITE_P(BadFields, SeasonConfigErrors, ::testing::ValuesIn(kBadSeasonFields));

// Text that is no plain season file, refused as the plant's configuration is, and a device not
// read until memory runs out.
TEST(SeasonConfig, OverflowingNumbersTwiceWrittenKeysAndDevicesAreRefused) {
    // 1e400 is beyond a double as well as a float, so it counts as malformed text and the message
    // has no JSON path.
    EXPECT_EQ(
        SeasonErrorOf("{\"Timeline\": {\"gameDurationTotal\": 1e400}}"),
        "season.json: malformed JSON: the number '1e400' is too large; expected numbers within the range "
        "of a 32-bit float");
    // The other groups are absent too, but the repeated key is what gets reported.
    EXPECT_EQ(SeasonErrorOf("{\"App\": {\"targetFrameRate\": 30, \"targetFrameRate\": 60}}"),
              "season.json: /App/targetFrameRate: key written twice in one object; expected each field once");
    try {
        // The device never ends, so this returns only because the reader stops at its size limit.
        app::LoadSeasonFile("/dev/zero");
        ADD_FAILURE() << "read /dev/zero as a season file";
    } catch (const app::ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find("/dev/zero: is larger than 64 KiB"), std::string::npos)
            << error.what();
    }
}

}  // namespace
