// The service interfaces: which addresses may open, and the one JSON line of an analytics
// event with its values escaped.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ConsoleCapture.h"
#include "platform/services/Analytics.h"
#include "platform/services/Browser.h"

namespace platform_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts a recording opener in place of the current one, so that addresses are written down rather
// than opened. The opener is shared by the whole process, and a test may set another one itself;
// TearDown puts the first one back in either case, before the recording one is destroyed.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override { previous = platform::Browser::SetOpener(&opener); }
    void TearDown() override { platform::Browser::SetOpener(previous); }

    platform::RecordingUrlOpener opener;
    platform::UrlOpener* previous = nullptr;
};

TEST_F(BrowserTest, OpensOnlyHttpHttpsAndFileAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case and must stand at the very start with something
    // after it. Spaces and control characters, 0x7f among them, refuse the whole address, while
    // shell signs such as $ and parentheses don't.
    const Case cases[] = {
        {"https://coffee.example/marker.pdf", true},
        {"http://coffee.example/marker.pdf", true},
        {"HTTPS://coffee.example/marker.pdf", true},
        {"file:///usr/share/coffee-ar/marker.pdf", true},
        {"https://coffee.example/a;rm -rf ~", false},      // whitespace: not one address
        {"https://coffee.example/$(touch${IFS}x)", true},  // opens as text, never run (see the backend test)
        {"javascript:alert(1)", false},
        {"ftp://coffee.example/marker.pdf", false},
        {"/usr/share/coffee-ar/marker.pdf", false},
        {"marker.pdf", false},
        {"-https://coffee.example", false},
        {"--help", false},
        {"https://", false},
        {"", false},
        {"https://coffee.example/\nmarker.pdf", false},
        {"https://coffee.example/\x7f", false},
        {"data:text/html,<script>", false},
        {" https://coffee.example", false},
    };
    platform::ConsoleCapture console;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(platform::IsOpenableUrl(c.url), c.opens);
        EXPECT_EQ(platform::Browser::OpenUrl(c.url), c.opens);
        // Collected in case order and spelled as given, so the comparison below also catches an
        // address that was changed, reordered or opened twice.
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(opener.opened, expected) << "nothing refused reaches the opener";
    EXPECT_TRUE(console.Contains(
        "Browser: refused to open \"javascript:alert(1)\"; only http://, https:// and file://"));
    EXPECT_TRUE(console.Contains("refused to open \"https://coffee.example/?marker.pdf\""))
        << "no raw line break";
}

TEST_F(BrowserTest, WithoutAnOpenerNothingOpensAndTheConsoleSaysSo) {
    platform::Browser::SetOpener(nullptr);
    platform::ConsoleCapture console;
    EXPECT_FALSE(platform::Browser::OpenUrl("https://coffee.example/marker.pdf"));
    EXPECT_TRUE(console.Contains("Browser: no browser on this device"));
}

TEST(AnalyticsTest, EventsGoToTheSinkInOrderAndNowhereWithoutOne) {
    platform::RecordingAnalyticsSink sink;
    platform::AnalyticsSink* previous = platform::Analytics::SetSink(&sink);
    platform::Analytics::CustomEvent("app_reset_btn", {{"secret_id", 13}, {"time_elapsed", 42.5f}});
    // Without a sink the next event has nowhere to go. It must not turn up in sink either, which
    // the size of 1 below shows.
    platform::Analytics::SetSink(nullptr);
    platform::Analytics::CustomEvent("app_reset_btn", {{"secret_id", 13}});  // dropped, no crash
    // Restored before the ASSERT, which returns from the test on failure and would skip this.
    platform::Analytics::SetSink(previous);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].name, "app_reset_btn");
    EXPECT_EQ(sink.events[0].values, (std::vector<std::pair<std::string, platform::AnalyticsValue>>{
                                         {"secret_id", 13}, {"time_elapsed", 42.5f}}));
}

TEST(AnalyticsTest, OneJsonLineWithEveryValueEscaped) {
    // 2.75 is exact in binary, so it can print without stray digits. The space after \x01 ends the
    // escape, since c, a and f are hex digits too. 0xff never occurs in UTF-8, and JSON has no
    // infinity, so null stands in for it.
    const platform::AnalyticsEvent event{"app_reset_btn \"quoted\"",
                                         {{"secret_id", 13},
                                          {"time_elapsed", 2.75f},
                                          {"explore", true},
                                          {"note", std::string("line\nbreak \\ \"q\" \x01 caf\xc3\xa9")},
                                          {"bad", std::string("\xff")},
                                          {"never", std::numeric_limits<float>::infinity()}}};
    const std::string line = platform::FormatAnalyticsJson(event);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // rfind at position 0 is a starts-with test. The raw text is checked because the parsed object
    // sorts its keys and so loses their order.
    EXPECT_EQ(
        line.rfind(R"({"event":"app_reset_btn \"quoted\"","values":{"secret_id":13,"time_elapsed":2.75,)", 0),
        0u)
        << line;
    const nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["event"], "app_reset_btn \"quoted\"");
    EXPECT_EQ(parsed["values"]["explore"], true);
    EXPECT_EQ(parsed["values"]["note"], "line\nbreak \\ \"q\" \x01 caf\xc3\xa9");
    EXPECT_TRUE(parsed["values"]["bad"].is_string()) << "bad UTF-8 is replaced, the line still written";
    EXPECT_TRUE(parsed["values"]["never"].is_null());
}

}  // namespace
}  // namespace platform_test
