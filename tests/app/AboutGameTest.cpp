// The imprint's data file: the shipped one reads, the imprint text holds its parts in order,
// and a bad file is refused naming the file and the field.

#include <gtest/gtest.h>

#include <string>

#include "app/data/AboutGame.h"
#include "app/data/ConfigError.h"

namespace {

TEST(AboutGame, TheShippedFileReadsAndTheImprintShowsItAll) {
    const app::AboutGame about = app::LoadAboutGame(std::string(COFFEE_ASSETS_DIR) + "/about.json");
    EXPECT_EQ(about.name, "Coffee season");
    ASSERT_GE(about.licences.size(), 5u);
    const std::string text = app::ImprintText(about, "1.2.3");
    // The version is handed in by the caller, so the text can be checked against a fixed one.
    const size_t name = text.find("<b>Coffee season</b>");
    const size_t version = text.find("version 1.2.3");
    const size_t sdl = text.find("SDL2: zlib");
    const size_t address = text.find(about.address);
    // These must stop the test: npos is the largest size_t, so a missing address would still
    // satisfy the last order check below.
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(version, std::string::npos);
    ASSERT_NE(sdl, std::string::npos);
    ASSERT_NE(address, std::string::npos);
    EXPECT_LT(name, version);
    EXPECT_LT(version, sdl);
    EXPECT_LT(sdl, address) << "the address comes last";
}

TEST(AboutGame, ABadFileIsRefusedNamingTheField) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text breaks one rule, and says is a fragment the message must hold; in
    // "/licences/0/licence" the 0 is the index of the first entry.
    const Case cases[] = {
        {R"({"address": "a", "licences": []})", "/name"},
        {R"({"name": "", "address": "a", "licences": []})", "not empty"},
        {R"({"name": "n", "address": "", "licences": []})", "/address"},
        {R"({"name": "n", "address": "a", "licences": [{"what": "SDL2"}]})", "/licences/0/licence"},
        {R"({"name": "n", "address": "a", "licences": [], "extra": 1})", "extra"},
        {R"({"name": "n", "address": "a", "licences": {}})", "/licences"},
    };
    for (const Case& c : cases) {
        try {
            app::ParseAboutGame(c.text, "about.json");
            // Reached only if nothing was thrown; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ConfigError& error) {
            const std::string what = error.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name passed above.
            EXPECT_EQ(what.rfind("about.json", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

}  // namespace
