// The field reader of every data file: the one message shape "<file>: <JSON pointer>: ...",
// pointers escaped as the pointer syntax wants, and each kind of expectation with the value
// found. The loaders' own tables (tree, season, texts, room, animations) pin their fields'
// wording; these pin the reader's.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/io/JsonField.h"
#include "platform/io/JsonText.h"

namespace {

using nlohmann::json;
using platform::CountBounds;
using platform::DataFileError;
using platform::JsonField;
using platform::NumberBounds;

// Only a label for the start of each message: the tests pass their JSON as text, so nothing is
// read from this path.
const std::string kFile = "data/test.json";

// The message of the DataFileError `read` throws ("" when it throws none).
std::string MessageOf(const std::function<void()>& read) {
    // Only the reader's own error type is caught. Another exception, such as one from the JSON
    // library, passes through and fails the test instead of being compared as a message.
    try {
        read();
    } catch (const DataFileError& error) {
        // what() points into the exception object, so the text is copied into the returned string
        // before that object goes away.
        return error.what();
    }
    // No case in the tables expects an empty message, so a read that wrongly succeeds shows up as
    // a mismatch.
    return "";
}

// ---- Pointers ----------------------------------------------------------------------------------

struct PointerCase {
    const char* name;
    const char* document;
    // Gets the root field and walks down from it, so the pointer in the message is built by the
    // same calls a loader would make.
    std::function<void(const JsonField&)> read;
    // The whole message, file label included, compared for equality.
    const char* message;
    // GoogleTest finds this function through the type's namespace and prints the case by its name;
    // without it a failure would show the struct's raw bytes.
    friend void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }
};

// Adds nothing to the fixture; it only ties the parameter type to the tests and the table below.
class JsonFieldPointers : public ::testing::TestWithParam<PointerCase> {};

TEST_P(JsonFieldPointers, NameTheFieldWithItsEscapedPointer) {
    const PointerCase& c = GetParam();
    const json document = json::parse(c.document);
    const JsonField root(document, kFile);
    EXPECT_EQ(MessageOf([&] { c.read(root); }), c.message) << c.name;
}

// Each entry becomes a test of its own, numbered from 0 in the order written, so one inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Escaping, JsonFieldPointers,
    ::testing::Values(
        PointerCase{"a slash is ~1", R"({"a/b": "x"})",
                    [](const JsonField& r) { r.Member("a/b", "").Number(); },
                    "data/test.json: /a~1b: expected a number, found the string \"x\""},
        PointerCase{"a tilde is ~0", R"({"a~b": "x"})",
                    [](const JsonField& r) { r.Member("a~b", "").Number(); },
                    "data/test.json: /a~0b: expected a number, found the string \"x\""},
        // "~1" written literally must not read back as "/": its tilde is escaped first.
        PointerCase{"a written ~1 stays itself", R"({"~1": true})",
                    [](const JsonField& r) { r.Member("~1", "").Number(); },
                    "data/test.json: /~01: expected a number, found true"},
        PointerCase{"nested members and elements", R"({"rooms": [{"x/y": {"~": null}}]})",
                    [](const JsonField& r) {
                        // Each step adds one segment: /rooms, then /0, then /x~1y with its slash
                        // escaped, then /~0 for the tilde. The null found there makes Bool() fail,
                        // and the message carries the whole path.
                        r.Member("rooms", "").Element(0).Member("x/y", "").Member("~", "").Bool();
                    },
                    "data/test.json: /rooms/0/x~1y/~0: expected true or false, found null"},
        PointerCase{"a missing member is named by its own pointer", R"({"walls": {}})",
                    [](const JsonField& r) { r.Member("walls", "").Member("a/b", "a height"); },
                    "data/test.json: /walls/a~1b: missing field; expected a height"},
        PointerCase{"an unknown member too", R"({"walls": {"hei/ght": 2}})",
                    [](const JsonField& r) {
                        // The pointer names the member that was found, while the accepted names
                        // appear in the message in the order given here.
                        r.Member("walls", "").RejectUnknownMembers({"height", "color"});
                    },
                    "data/test.json: /walls/hei~1ght: unknown field; expected one of height, color"},
        PointerCase{"the whole document is /", R"([1])",
                    [](const JsonField& r) { r.RequireObject("an object with the groups"); },
                    "data/test.json: /: expected an object with the groups, found an array of 1"},
        PointerCase{"a message of the loader's own", R"({"list": [1, 2]})",
                    [](const JsonField& r) { r.Member("list", "").Element(1).FailWith("is not the first"); },
                    "data/test.json: /list/1: is not the first"}));

// ---- Expectations ------------------------------------------------------------------------------

struct ExpectationCase {
    const char* name;
    const char* value;  // the JSON of the one member "v"
    // Gets the field at /v, not the root, so a case can call the accessor under test directly.
    std::function<void(const JsonField&)> read;
    const char* expected;  // what the message says after "data/test.json: /v: "
    friend void PrintTo(const ExpectationCase& c, std::ostream* out) { *out << c.name; }
};

// Kept apart from the pointer fixture because its cases fix the path at /v and vary only the value
// and the expectation.
class JsonFieldExpectations : public ::testing::TestWithParam<ExpectationCase> {};

TEST_P(JsonFieldExpectations, SayWhatWasExpectedAndWhatWasFound) {
    const ExpectationCase& c = GetParam();
    // The value is pasted in as raw JSON, so a string must bring its own quotes: R"("15")" gives
    // {"v": "15"}, a string, while 1.5 gives {"v": 1.5}, a number.
    const json document = json::parse(std::string(R"({"v": )") + c.value + "}");
    // The root field is a temporary that is gone after this line, while v is read on the next one.
    // A field therefore has to work without the parent object it came from.
    const JsonField v = JsonField(document, kFile).Member("v", "");
    EXPECT_EQ(MessageOf([&] { c.read(v); }), std::string("data/test.json: /v: ") + c.expected) << c.name;
}

// Both ends belong to the range: 0 and 1 pass, -0.01 and 1.5 are refused.
constexpr NumberBounds kUnit{0.0f, 1.0f};
// The third value leaves the bottom out: 0 is refused here though kUnit takes it, while 1 still
// passes.
constexpr NumberBounds kSpan{0.0f, 1.0f, true};
// Whole numbers with both ends included: 64 passes, 0 is refused, and so is 1.5 for not being
// whole.
constexpr CountBounds kSegments{1, 64};

// Every read here must fail. Two wordings are easy to mix up: a number too large for a float gets
// the float range message when the top is open or there are no bounds, as 1e300 does, but the
// ordinary range message when both ends are given, as -1e39 does with 0 to 1. An index is reported
// as the size it needs, so Element(2) on two entries asks for at least 3.
INSTANTIATE_TEST_SUITE_P(
    EachKind, JsonFieldExpectations,
    ::testing::Values(
        // Wrong types.
        ExpectationCase{"a number", R"("15")", [](const JsonField& f) { f.Number(); },
                        "expected a number, found the string \"15\""},
        ExpectationCase{"true or false", "1", [](const JsonField& f) { f.Bool(); },
                        "expected true or false, found the number 1"},
        ExpectationCase{"a string", "[1, 2]", [](const JsonField& f) { f.String("a label text"); },
                        "expected a label text, found an array of 2"},
        ExpectationCase{"a non-empty string", R"("")", [](const JsonField& f) { f.NonEmptyString("a name"); },
                        "expected a name, found the string \"\""},
        ExpectationCase{"an object", "7", [](const JsonField& f) { f.Member("x", "a number"); },
                        "expected an object, found the number 7"},
        ExpectationCase{"an array", "{}", [](const JsonField& f) { f.ArraySize("a list of points"); },
                        "expected a list of points, found an object"},
        ExpectationCase{"an element past the end", "[1, 2]", [](const JsonField& f) { f.Element(2); },
                        "expected an array of at least 3, found an array of 2"},
        ExpectationCase{"a count, not a fraction", "1.5", [](const JsonField& f) { f.Integer(kSegments); },
                        "expected a whole number from 1 to 64, found the number 1.5"},
        // Ranges: both ends, an open end, a number no float holds, the caller's own wording.
        ExpectationCase{"above the top", "1.5", [](const JsonField& f) { f.Number(kUnit); },
                        "expected a number from 0 to 1, found the number 1.5"},
        ExpectationCase{"below the bottom", "-0.01", [](const JsonField& f) { f.Number(kUnit); },
                        "expected a number from 0 to 1, found the number -0.01"},
        ExpectationCase{"at a bottom that is left out", "0", [](const JsonField& f) { f.Number(kSpan); },
                        "expected a number above 0 and at most 1, found the number 0"},
        ExpectationCase{"open top, below", "-1",
                        [](const JsonField& f) { f.Number(NumberBounds::AtLeast(0.0f)); },
                        "expected a number of at least 0, found the number -1"},
        ExpectationCase{"open top, at a bottom left out", "0",
                        [](const JsonField& f) { f.Number(NumberBounds::Above(0.0f)); },
                        "expected a number above 0, found the number 0"},
        ExpectationCase{"beyond a float, unbounded", "1e300", [](const JsonField& f) { f.Number(); },
                        "expected a number within the range of a 32-bit float, found the number 1e+300"},
        // 1e300 is "at least 0": the message must say what it does not fit instead.
        ExpectationCase{"beyond a float, open top", "1e300",
                        [](const JsonField& f) { f.Number(NumberBounds::AtLeast(0.0f)); },
                        "expected a number within the range of a 32-bit float, found the number 1e+300"},
        ExpectationCase{"beyond a float, bounded", "-1e39", [](const JsonField& f) { f.Number(kUnit); },
                        "expected a number from 0 to 1, found the number -1e+39"},
        ExpectationCase{"the caller's wording", "2",
                        [](const JsonField& f) { f.Number(kUnit, "a gauge level from 0 to 1"); },
                        "expected a gauge level from 0 to 1, found the number 2"},
        ExpectationCase{"a count below", "0", [](const JsonField& f) { f.Integer(kSegments); },
                        "expected a whole number from 1 to 64, found the number 0"},
        ExpectationCase{"a count beyond 32 bits", "2147483648",
                        [](const JsonField& f) { f.Integer(kSegments); },
                        "expected a whole number from 1 to 64, found the number 2147483648"},
        // Read as a signed 64-bit number this would be -1, inside a range from -5.
        ExpectationCase{"a count beyond 64 bits", "18446744073709551615",
                        [](const JsonField& f) {
                            // The range has to contain -1 for this case to prove anything: with 1
                            // to 64, a value wrapped to -1 would be refused too and the wrap could
                            // go unnoticed.
                            f.Integer(CountBounds{-5, 5});
                        },
                        "expected a whole number from -5 to 5, found the number 18446744073709551615"},
        ExpectationCase{"a count in the caller's wording", "256",
                        [](const JsonField& f) {
                            // The caller's words replace the whole range description, so the
                            // limits 0 and 255 appear in the message only if the caller writes
                            // them.
                            f.Integer(CountBounds{0, 255}, "a colour channel");
                        },
                        "expected a colour channel, found the number 256"},
        ExpectationCase{
            "a long text is cut",
            R"("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")",
            [](const JsonField& f) { f.Number(); },
            "expected a number, found the string "
            "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (92 "
            "characters)\""}));

// ---- What passes -------------------------------------------------------------------------------

TEST(JsonField, ReadsValuesAtTheEndsOfTheirBounds) {
    // Most values sit at or near a limit. "huge" is never read as a number, only looked up by
    // name, and "name" holds a text that looks like a key with a slash in it.
    const json document = json::parse(R"({"zero": 0, "one": 1, "tiny": 1e-30, "big": 3e38, "max": 64,
                                          "huge": 18446744073709551615, "name": "a/b", "empty": "", "flag": false})");
    const JsonField root(document, kFile);
    EXPECT_EQ(root.Member("zero", "").Number(kUnit), 0.0f);
    EXPECT_EQ(root.Member("one", "").Number(kUnit), 1.0f);
    EXPECT_EQ(root.Member("one", "").Number(kSpan), 1.0f);
    // Tiny, but far above the smallest normal float of about 1.2e-38, so it must not turn into 0
    // on the way and miss the open bottom.
    EXPECT_GT(root.Member("tiny", "").Number(NumberBounds::Above(0.0f)), 0.0f);
    // Just under the largest float, about 3.4e38, so an open top still accepts it.
    EXPECT_EQ(root.Member("big", "").Number(NumberBounds::AtLeast(0.0f)), 3e38f);
    EXPECT_EQ(root.Member("max", "").Integer(kSegments), 64);
    EXPECT_EQ(root.Member("name", "").NonEmptyString("a name"), "a/b");
    EXPECT_EQ(root.Member("empty", "").String("a text"), "");
    EXPECT_FALSE(root.Member("flag", "").Bool());
    EXPECT_TRUE(root.HasMember("huge"));
    // "a/b" is the value of "name", not a key: the lookup must match member names only.
    EXPECT_FALSE(root.HasMember("a/b"));
    EXPECT_FALSE(root.Member("zero", "").HasMember("zero"));  // not an object: no members
    // The path is the pointer alone, without the file label that messages put before it.
    EXPECT_EQ(root.Member("name", "").Path(), "/name");
    // The root is written as a lone slash, where the JSON Pointer standard uses an empty string.
    EXPECT_EQ(root.Path(), "/");
    // The list must name every key of the document above; a member added there and not here makes
    // this throw.
    EXPECT_NO_THROW(
        root.RejectUnknownMembers({"zero", "one", "tiny", "big", "max", "huge", "name", "empty", "flag"}));
}

// These are the same words that follow "expected" in the table above, so a change of wording has
// to be made in both places.
TEST(JsonField, DescribesBoundsTheWayMessagesSayThem) {
    EXPECT_EQ(kUnit.Describe(), "a number from 0 to 1");
    EXPECT_EQ(kSpan.Describe(), "a number above 0 and at most 1");
    // The float nearest 0.001 is not exactly 0.001, so the bound must be printed with its shortest
    // digits and not its full expansion.
    EXPECT_EQ((NumberBounds{0.001f, 360.0f}).Describe(), "a number from 0.001 to 360");
    EXPECT_EQ(NumberBounds::AtLeast(0.0f).Describe(), "a number of at least 0");
    EXPECT_EQ(NumberBounds::Above(-1.5f).Describe(), "a number above -1.5");
    EXPECT_EQ(kSegments.Describe(), "a whole number from 1 to 64");
}

// Reading the text and reading its fields fail with the same error, so a loader needs one
// catch and a command prints one shape of message.
TEST(JsonField, TheFileAndItsFieldsFailAlike) {
    // The duplicate has to be noticed while parsing: json::parse alone accepts such text and keeps
    // one value, so no field reader could find it afterwards.
    EXPECT_EQ(MessageOf([] { platform::ParseStrictJson(R"({"a": 1, "a": 2})", kFile); }),
              "data/test.json: /a: key written twice in one object; expected each field once");
    // The repeated key is one level down, so the pointer must include the enclosing member,
    // escaped like the pointers of field errors.
    EXPECT_EQ(MessageOf([] { platform::ParseStrictJson(R"({"a/b": {"c": 1, "c": 2}})", kFile); }),
              "data/test.json: /a~1b/c: key written twice in one object; expected each field once");
    // No document exists yet, so the message has no pointer. The words in parentheses are the
    // system's text for a missing file, which means this path must not exist where the test runs.
    EXPECT_EQ(MessageOf([] { platform::ReadCappedTextFile("/nonexistent/x.json", 1024, "test file"); }),
              "/nonexistent/x.json: cannot open the test file (No such file or directory)");
}

}  // namespace
