// The room file: the shipped room loads whole, and every kind of mistake is refused with one
// message naming the file, the JSON path and what was expected there.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backends/arsim/RoomLoader.h"

namespace {

using backends::arsim::Room;
using backends::arsim::RoomError;
using nlohmann::json;

// Compared as plain text in the tests: the marker's picture path and the message for a missing
// picture must both start with exactly this string, so a loader that tidied or resolved its paths
// would fail them.
const std::string kAssets = COFFEE_ASSETS_DIR;

// Parses the file anew on each call, so a test may edit its copy without touching another's. The
// library's default object type keeps keys sorted, so a dump of this starts with "marker" whatever
// order the file has; the text edits for keys written twice rely on that.
json ShippedJson() {
    std::ifstream in(kAssets + "/room.json");
    return json::parse(in);
}

// The message ParseRoom gives for `text`, or "" if it loads.
std::string ErrorOf(const std::string& text) {
    // The loaded room is dropped, as only the refusal matters. "room.json" is just the name that
    // messages begin with, while kAssets is where the marker's picture is looked up. Any exception
    // other than RoomError passes through and fails the calling test, so an error of the JSON
    // library that leaks out is noticed.
    try {
        backends::arsim::ParseRoom(text, "room.json", kAssets);
    } catch (const RoomError& error) {
        return error.what();
    }
    return "";
}

// Surfaces keep the file's order: 0 is the floor, 1 the table and 2 the shelf. The table of
// mistakes further down edits them by these indices, so reordering the shipped file breaks its
// cases as well.
TEST(RoomLoader, ShippedRoomLoads) {
    const Room room = backends::arsim::LoadRoom(kAssets + "/room.json");
    // Stops the test on a wrong count, because the next lines index into the vector.
    ASSERT_EQ(room.surfaces.size(), 3u);
    EXPECT_EQ(room.surfaces[1].name, "table");
    EXPECT_FLOAT_EQ(room.surfaces[1].height, 0.75f);
    EXPECT_EQ(room.marker.surface, "table");
    EXPECT_FLOAT_EQ(room.marker.size.x, 0.16f) << "the printed marker's physical size";
    EXPECT_EQ(room.marker.picture, kAssets + "/ui/marker.svg");
    EXPECT_TRUE(room.tracking.arSupported);
    EXPECT_EQ(room.noise.jitterMetres, 0.0f) << "noise is off unless asked for";
    EXPECT_EQ(room.noise.planeLossesPerMinute, 0.0f);
}

// Where a point stands: the table's top, the floor beside or under the table, the air.
TEST(RoomLoader, SurfaceUnderAPointIsTheOneItStandsOn) {
    // A surface is chosen by height as well as by outline: the same x and z give the table at 0.75
    // m, the floor at 0 m and nothing in between or too far above.
    const Room room = backends::arsim::LoadRoom(kAssets + "/room.json");
    struct Case {
        platform::Vector3 point;
        const char* surface;  // "" for none
    };
    // With the table's top at 0.75 m, 0.765 is 1.5 cm above it and still counts, while 0.8 is 5 cm
    // above and does not. The corner case holds the outline to include its own boundary. The last
    // point is at floor height, so only its x of 3.0 can rule it out.
    const Case cases[] = {
        {{0.0f, 0.75f, 1.0f}, "table"}, {{0.0f, 0.765f, 1.0f}, "table"},  // within 2 cm
        {{0.6f, 0.75f, 1.4f}, "table"},                                   // its corner
        {{0.0f, 0.0f, 1.0f}, "floor"},                                    // under the table
        {{0.0f, 0.75f, 0.3f}, ""},                                        // in front of it, in the air
        {{0.0f, 0.8f, 1.0f}, ""},                                         // 5 cm above the top
        {{2.2f, 1.1f, 1.0f}, "shelf"},  {{3.0f, 0.0f, 1.0f}, ""},         // outside the room
    };
    for (const Case& c : cases) {
        // The result points to a surface or is null when the point stands on none; null is turned
        // into "" to match the cases.
        const backends::arsim::RoomSurface* under = room.SurfaceUnder(c.point);
        EXPECT_EQ(under ? under->name : "", c.surface) << c.point.x << " " << c.point.y << " " << c.point.z;
    }
}

// The room's marker is the printed one: the same picture at the size it is printed.
TEST(RoomLoader, ShippedMarkerIsThePrintedPictureAtItsPrintedSize) {
    // The size in metres is turned into the attribute text an SVG carries: 0.16 m times 1000 gives
    // 160, so the picture must contain width="160mm". A change to the size in the room file
    // therefore needs the same change in the picture, or this fails.
    const Room room = backends::arsim::LoadRoom(kAssets + "/room.json");
    std::ifstream svg(room.marker.picture);
    std::stringstream text;
    text << svg.rdbuf();
    const std::string picture = text.str();
    // Rounded to the nearest whole number, since 0.16 has no exact float and a plain cast would
    // lose a millimetre if the product came out just under 160.
    const std::string width =
        "width=\"" + std::to_string(static_cast<int>(std::lround(room.marker.size.x * 1000.0f))) + "mm\"";
    const std::string height =
        "height=\"" + std::to_string(static_cast<int>(std::lround(room.marker.size.y * 1000.0f))) + "mm\"";
    // A picture that could not be opened leaves an empty text, so both searches fail here too.
    EXPECT_NE(picture.find(width), std::string::npos) << "the picture is not " << width;
    EXPECT_NE(picture.find(height), std::string::npos) << "the picture is not " << height;

    // Binary mode keeps the bytes as they are on platforms that translate line endings in text
    // files.
    std::ifstream pdf(kAssets + "/marker.pdf", std::ios::binary);
    std::stringstream bytes;
    bytes << pdf.rdbuf();
    // Searching backwards from position 0 can match only at the very start, so 0 means the file
    // begins with the PDF signature and anything else gives npos.
    EXPECT_EQ(bytes.str().rfind("%PDF-", 0), 0u) << "marker.pdf is a PDF document";
    // A4 is 210 mm wide, which at 72 points to the inch is about 595.28 points. The text stops
    // after the first decimal, so the digits that follow and the page's height are not compared.
    EXPECT_NE(bytes.str().find("/MediaBox [ 0 0 595.2"), std::string::npos)
        << "on an A4 page, printed at actual size";
}

// The path appears in the message just as it was passed in, followed by the system's own words for
// the failure in parentheses.
TEST(RoomLoader, MissingFileNamesItself) {
    try {
        backends::arsim::LoadRoom("/nonexistent/room.json");
        // Reached only if no exception came. Without it a loader that accepted the path would
        // pass, as the check sits in the catch block.
        FAIL() << "loaded a room that does not exist";
    } catch (const RoomError& error) {
        EXPECT_STREQ(error.what(),
                     "/nonexistent/room.json: cannot open the room file (No such file or directory)");
    }
}

TEST(RoomLoader, MalformedJsonGivesLineAndColumn) {
    // The column counts from 1 and points at the character that could not be accepted: in the
    // second line the comma after 2.5 is character 26 and the brace is 27. The words after the
    // position follow the JSON library's wording, so they may change with it.
    EXPECT_EQ(ErrorOf("{\n  \"walls\": {\"height\": 2.5,}\n}"),
              "room.json: malformed JSON at line 2, column 27: syntax error while parsing object key - "
              "unexpected '}'; expected string literal");
}

// What the JSON library would take but a room must not: a number beyond a double, a key
// written twice (the later one would win without a word), a file that never ends.
TEST(RoomLoader, OverflowingNumbersKeysWrittenTwiceAndHugeFilesAreRefused) {
    // These mistakes are made in the text because a json value cannot hold them: its objects have
    // one value per key, and 1e400 fits no double.
    struct Case {
        const char* what;
        std::string from, to;  // the first `from` of the shipped file (compact) becomes `to`
        std::string message;
    };
    // Each edit puts the extra member in front, so the shipped one comes second and is the repeat.
    // For the last case the text {"marker": becomes {"walls":{},"marker": and the real walls
    // follow later. The empty walls object would be a mistake of its own, yet the repeated key is
    // what must be reported.
    const Case cases[] = {
        {"a number beyond a double", "\"phone\":{", "\"phone\":{\"yaw\":1e400,",
         "room.json: malformed JSON: the number '1e400' is too large; expected numbers within the range of a "
         "32-bit float"},
        {"a field written twice", "\"phone\":{", "\"phone\":{\"pitch\":10,",
         "room.json: /phone/pitch: key written twice in one object; expected each field once"},
        {"a group written twice", "{\"marker\":", "{\"walls\":{},\"marker\":",
         "room.json: /walls: key written twice in one object; expected each field once"},
    };
    for (const Case& c : cases) {
        // Written without spaces or line breaks, which the search texts depend on.
        std::string text = ShippedJson().dump();
        const size_t at = text.find(c.from);
        // A search text that is gone from the shipped file must stop the test here, as replace
        // throws when given npos as its position.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        EXPECT_EQ(ErrorOf(text), c.message) << c.what;
    }
    try {
        // This device yields zero bytes without end and opens without error, so the loader has to
        // stop by counting what it reads. A loader that read to the end first would hang or run
        // out of memory instead of failing.
        backends::arsim::LoadRoom("/dev/zero");
        FAIL() << "read a room from /dev/zero";
    } catch (const RoomError& error) {
        EXPECT_STREQ(
            error.what(),
            "/dev/zero: is larger than 1024 KiB; expected the room file, a JSON file of a few kilobytes");
    }
}

// One row of the table below. The edit works on a json value, so the result is always well-formed
// JSON and the refusal has to come from the room's own rules. The message is a std::string because
// some rows build theirs from kAssets or from a repeated character.
struct BadRoom {
    const char* what;                    // the mistake
    std::function<void(json&)> mistake;  // applied to the shipped file
    std::string message;                 // the one message expected
};

// Empty on purpose: it only ties the row type to the parameterised test.
class RoomLoaderErrors : public ::testing::TestWithParam<BadRoom> {};

// Compares the whole message, so a second complaint, a different path or a changed list of allowed
// names fails the row. Adding a setting to the room file means updating the lists in the rows for
// unknown fields.
TEST_P(RoomLoaderErrors, OneMessageWithFilePathAndExpectation) {
    json document = ShippedJson();
    GetParam().mistake(document);
    EXPECT_EQ(ErrorOf(document.dump(2)), GetParam().message) << GetParam().what;
}

// Some numbers traced: the zigzag crosses itself, and its two halves cancel to a signed area of 0.
// A marker 0.16 m wide centred at x 0.55 reaches 0.63, past the table corner at 0.6. A height of
// 1e300 fits a double, so the parser takes it and the float check must refuse it. A spacing of
// 0.012 passes the range from 0.01 to 10, but gives the floor 417 x 417 = 173889 points, over the
// limit of 100000.
INSTANTIATE_TEST_SUITE_P(
    Table, RoomLoaderErrors,
    ::testing::Values(
        BadRoom{"no walls", [](json& d) { d.erase("walls"); },
                "room.json: /walls: missing field; expected an object with corners, height and color"},
        BadRoom{"unknown group", [](json& d) { d["lights"] = json::array(); },
                "room.json: /lights: unknown field; expected one of walls, surfaces, marker, phone, "
                "tracking, noise"},
        // A member's name is escaped in the JSON pointer ("~" as "~0", "/" as "~1").
        BadRoom{"a name with a slash and a tilde", [](json& d) { d["tracking"]["dwell/plane~s"] = 1; },
                "room.json: /tracking/dwell~1plane~0s: unknown field; expected one of arSupported, "
                "checkingSeconds, initialisingSeconds, planeDwellSeconds, sampleSpacing, maxDistance, "
                "markerDwellSeconds, markerMaxDistance, markerMaxAngle, markerLimitedSeconds"},
        BadRoom{"walls of no height", [](json& d) { d["walls"]["height"] = 0; },
                "room.json: /walls/height: expected a number above 0, found the number 0"},
        BadRoom{"height as text", [](json& d) { d["surfaces"][1]["height"] = "tall"; },
                "room.json: /surfaces/1/height: expected a number of at least 0, found the string \"tall\""},
        BadRoom{"a polygon of two points",
                [](json& d) { d["surfaces"][1]["polygon"] = json::parse("[[0, 0], [1, 0]]"); },
                "room.json: /surfaces/1/polygon: expected at least 3 points [x, z] (the surface's outline), "
                "found an "
                "array of 2"},
        BadRoom{
            "a point of three numbers",
            [](json& d) { d["surfaces"][1]["polygon"][2] = json::parse("[1, 2, 3]"); },
            "room.json: /surfaces/1/polygon/2: expected a point [x, z] of 2 numbers, found an array of 3"},
        BadRoom{
            "a polygon in a zigzag",
            [](json& d) { d["surfaces"][1]["polygon"] = json::parse("[[0, 0], [1, 1], [1, 0], [0, 1]]"); },
            "room.json: /surfaces/1/polygon: expected a convex polygon with an area (the surface's outline, "
            "its "
            "points in order around it)"},
        BadRoom{"a table through the wall",
                [](json& d) { d["surfaces"][1]["polygon"][1] = json::parse("[3.0, 0.6]"); },
                "room.json: /surfaces/1/polygon/1: the point lies outside the walls"},
        BadRoom{"two tables", [](json& d) { d["surfaces"][2]["name"] = "table"; },
                "room.json: /surfaces/2/name: the name \"table\" is used by another surface already"},
        BadRoom{
            "an unknown look", [](json& d) { d["surfaces"][0]["look"] = "carpet"; },
            "room.json: /surfaces/0/look: expected one of \"floor\", \"table\", \"block\", found the string "
            "\"carpet\""},
        BadRoom{"a marker on a desk that is not there", [](json& d) { d["marker"]["surface"] = "desk"; },
                "room.json: /marker/surface: expected the name of a surface (floor, table, shelf), found the "
                "string "
                "\"desk\""},
        BadRoom{
            "a marker hanging over the table's edge",
            [](json& d) { d["marker"]["center"] = json::parse("[0.55, 0.95]"); },
            "room.json: /marker/center: the marker's picture does not lie wholly on the surface \"table\""},
        BadRoom{
            "a marker of no size", [](json& d) { d["marker"]["size"] = json::parse("[0.16, 0]"); },
            "room.json: /marker/size: expected a size [width, height] greater than 0, found an array of 2"},
        BadRoom{"a marker without its picture", [](json& d) { d["marker"]["picture"] = "ui/nothing.svg"; },
                "room.json: /marker/picture: expected a picture file, found nothing at " + kAssets +
                    "/ui/nothing.svg"},
        BadRoom{"a phone outside", [](json& d) { d["phone"]["position"] = json::parse("[0, 1.4, -5]"); },
                "room.json: /phone/position: the phone starts outside the room"},
        BadRoom{"a phone looking past straight down", [](json& d) { d["phone"]["pitch"] = 95; },
                "room.json: /phone/pitch: expected a pitch from -89 to 89 degrees, found the number 95"},
        BadRoom{"a misspelt tracking setting", [](json& d) { d["tracking"]["planeDwelSeconds"] = 1; },
                "room.json: /tracking/planeDwelSeconds: unknown field; expected one of arSupported, "
                "checkingSeconds, "
                "initialisingSeconds, planeDwellSeconds, sampleSpacing, maxDistance, markerDwellSeconds, "
                "markerMaxDistance, markerMaxAngle, markerLimitedSeconds"},
        BadRoom{"support as text", [](json& d) { d["tracking"]["arSupported"] = "yes"; },
                "room.json: /tracking/arSupported: expected true or false, found the string \"yes\""},
        BadRoom{"negative jitter", [](json& d) { d["noise"]["jitterMetres"] = -0.01; },
                "room.json: /noise/jitterMetres: expected a number of at least 0, found the number -0.01"},
        BadRoom{"a height beyond a float", [](json& d) { d["walls"]["height"] = 1e300; },
                "room.json: /walls/height: expected a number within the range of a 32-bit float, found the "
                "number 1e+300"},
        BadRoom{"a look of 5000 characters",
                [](json& d) { d["surfaces"][0]["look"] = std::string(5000, 'x'); },
                "room.json: /surfaces/0/look: expected one of \"floor\", \"table\", \"block\", found the "
                "string \"" +
                    std::string(80, 'x') + "... (5000 characters)\""},
        BadRoom{"a fractional seed", [](json& d) { d["noise"]["seed"] = 1.5; },
                "room.json: /noise/seed: expected a whole number of at least 0, found the number 1.5"},
        // A view too narrow to project, or too wide: refused at load, not at the first frame.
        BadRoom{"a field of view of almost nothing", [](json& d) { d["phone"]["fieldOfView"] = 1e-30; },
                "room.json: /phone/fieldOfView: expected a field of view from 10 degrees to below 170 "
                "degrees, found the number 1e-30"},
        BadRoom{"a field of view of 170", [](json& d) { d["phone"]["fieldOfView"] = 170; },
                "room.json: /phone/fieldOfView: expected a field of view from 10 degrees to below 170 "
                "degrees, found the number 170"},
        // Each surface's points are looked at every frame: a spacing too fine for a float to
        // step, or one giving a frame millions of points, is refused.
        BadRoom{"a spacing a float cannot step", [](json& d) { d["tracking"]["sampleSpacing"] = 1e-7; },
                "room.json: /tracking/sampleSpacing: expected a spacing from 0.01 to 10 metres, found the "
                "number 1e-07"},
        BadRoom{"a spacing of a millimetre", [](json& d) { d["tracking"]["sampleSpacing"] = 0.001; },
                "room.json: /tracking/sampleSpacing: expected a spacing from 0.01 to 10 metres, found the "
                "number 0.001"},
        BadRoom{"a spacing that gives the floor too many points",
                [](json& d) { d["tracking"]["sampleSpacing"] = 0.012; },
                "room.json: /tracking/sampleSpacing: expected a spacing that gives each surface at most "
                "100000 sample points; the surface \"floor\" would have 173889"}));

}  // namespace
