// The texts of every language: the shipped file covers every label in at least three
// languages, English first, with glyphs the UI font has; a file that is missing, malformed or
// inconsistent is refused with one message naming the file, the JSON path and what was
// expected.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/data/JsonField.h"
#include "app/data/LanguageTexts.h"

namespace {

using nlohmann::json;

// An absolute path, so the glyph and width tests need this font installed on the machine that runs
// them.
constexpr const char* kUiFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads the shipped file as plain JSON, past the checks of the real loader, so that a test can
// spoil it before the parser under test sees it.
json ShippedTexts() {
    std::ifstream in(app::DefaultLanguageTextsPath());
    return json::parse(in);
}

// Turns the document back into text and sends it through the real parser; "texts.json" is only the
// name its messages use. Any exception other than ConfigError escapes and fails the test.
std::string ErrorOf(const json& document) {
    try {
        app::ParseLanguageTexts(document.dump(), "texts.json");
    } catch (const app::ConfigError& error) {
        return error.what();
    }
    return "";
}

// UTF-8 to code points (the shipped file is valid UTF-8: the JSON parser checked it).
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        // A plain char may be signed, and a byte from 0x80 up would then be negative and pass for
        // ASCII in the comparison below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The first byte gives the length, and the mask keeps its payload bits: 0x1F for two
        // bytes, 0x0F for three, 0x07 for four. The bytes C3 BC have length 2, so C3 leaves 3, and
        // 3 * 64 + 0x3C gives U+00FC. The loop that follows reads the remaining bytes without a
        // bounds check and relies on valid UTF-8.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

// Owns one FreeType library and one face for as long as a test needs them. The constructor uses
// EXPECT because the fatal ASSERT macros return from the function and do not work in a
// constructor.
class UiFont {
public:
    UiFont() {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, kUiFont, 0, &face_), 0) << kUiFont;
        // A width of 0 means the same as the height, so the characters are set at 40 by 40 pixels.
        FT_Set_Pixel_Sizes(face_, 0, 40);
    }
    ~UiFont() {
        // The face goes first, because closing the library destroys the faces that belong to it
        // and would leave this pointer dangling. It is null when the font could not be opened.
        if (face_) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // FreeType answers index 0 for a character the font does not map.
    bool Has(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }
    // Pen advance in pixels at 40 px, markup and all (it is the same in every language).
    long Width(const std::string& text) const {
        long width = 0;
        for (char32_t cp : CodePoints(text)) {
            // The advance comes in 64ths of a pixel, so the shift turns 1600 into 25. Kerning is
            // not counted, and a character that fails to load adds nothing.
            if (FT_Load_Char(face_, cp, FT_LOAD_DEFAULT) == 0) width += face_->glyph->advance.x >> 6;
        }
        return width;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

TEST(LanguageTexts, ShippedFileCoversEveryLabelInThreeLanguagesEnglishFirst) {
    const app::LanguageTexts texts = app::LoadLanguageTexts(app::DefaultLanguageTextsPath());
    ASSERT_GE(texts.languages.size(), 3u);
    EXPECT_EQ(texts.languages[0], "English");
    // The loaded arrays stand in the same order as these fields, so one index serves for both.
    const auto& fields = LanguageController::LabelFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        // Fatal, because the inner loop indexes the array by language. That loop starts at 1, as
        // language 0 is the English text the others are compared with; a label spelt alike in both
        // languages would fail here.
        ASSERT_EQ(texts.texts[i].size(), texts.languages.size()) << fields[i].texts;
        for (size_t language = 1; language < texts.languages.size(); ++language) {
            EXPECT_NE(texts.texts[i][language], texts.texts[i][0])
                << fields[i].texts << " in " << texts.languages[language] << " is the English text";
        }
    }
    LanguageController controller;
    app::ApplyLanguageTexts(texts, controller);
    // The 9 is the place of this label in the field order, so a label inserted before it moves the
    // number. The literal on the next line checks that the text itself arrives at the controller,
    // in the place of its language.
    EXPECT_EQ(controller.Teaser2Test, texts.texts[9]);
    EXPECT_EQ(controller.MonthText[1], "Monat");
}

TEST(LanguageTexts, TheUiFontHasEveryGlyph) {
    const app::LanguageTexts texts = app::LoadLanguageTexts(app::DefaultLanguageTextsPath());
    UiFont font;
    for (const auto& array : texts.texts) {
        for (const std::string& text : array) {
            // Markup in a text is checked like any other character. A failure gives the code point
            // in hexadecimal together with the whole text.
            for (char32_t cp : CodePoints(text)) {
                EXPECT_TRUE(font.Has(cp))
                    << "U+" << std::hex << static_cast<unsigned>(cp) << " in \"" << text << "\"";
            }
        }
    }
}

// Languages 1 and 2 are the ones the result text moves left for: their harvest verdicts run
// wider than the English ones.
TEST(LanguageTexts, LanguagesOneAndTwoHaveTheWiderResultTexts) {
    const app::LanguageTexts texts = app::LoadLanguageTexts(app::DefaultLanguageTextsPath());
    UiFont font;
    const auto& fields = LanguageController::LabelFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string name = fields[i].texts;
        // The labels are picked by name, so these three have to be spelt as in the field list.
        if (name != "RewardText4" && name != "RewardText5" && name != "RewardText6") continue;
        for (size_t language : {1u, 2u}) {
            // Each verdict must be strictly wider than its own English text; it is not enough that
            // the widest of the three is.
            EXPECT_GT(font.Width(texts.texts[i][language]), font.Width(texts.texts[i][0]))
                << name << " in " << texts.languages[language];
        }
    }
}

struct BadTexts {
    const char* name;
    std::function<void(json&)> spoil;
    const char* message;
};

// Runs its one test once for each entry of the list below, so every spoilt file passes or fails
// under its own name.
class BadTextsTest : public ::testing::TestWithParam<BadTexts> {};

TEST_P(BadTextsTest, IsRefusedNamingFilePathAndWhatWasExpected) {
    json document = ShippedTexts();
    GetParam().spoil(document);
    EXPECT_EQ(ErrorOf(document), GetParam().message);
}

// The messages count on the four languages of the shipped file: erasing index 3 leaves three texts
// and an append makes five, so another language changes these cases. The misspelt array is added
// beside the right one, which makes the unknown name its only fault. The names become part of the
// test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTextsTest,
    ::testing::Values(
        BadTexts{
            "ArrayShorterThanTheLanguages", [](json& d) { d["texts"]["TapToPlaceText"].erase(3); },
            "texts.json: /texts/TapToPlaceText: has 3 texts; expected 4, one per language of /languages"},
        BadTexts{"ArrayLongerThanTheLanguages", [](json& d) { d["texts"]["MonthText"].push_back("Mese"); },
                 "texts.json: /texts/MonthText: has 5 texts; expected 4, one per language of /languages"},
        BadTexts{
            "MissingArray", [](json& d) { d["texts"].erase("Teaser2Test"); },
            "texts.json: /texts/Teaser2Test: missing field; expected the texts of Teaser2 (an array of 4 "
            "strings, one per language)"},
        BadTexts{"MisspeltArray", [](json& d) { d["texts"]["Teaser2Text"] = d["texts"]["Teaser2Test"]; },
                 "texts.json: /texts/Teaser2Text: unknown text array; expected one of the label texts"},
        BadTexts{"TextNotAString", [](json& d) { d["texts"]["NoMarkerText"][2] = 7; },
                 "texts.json: /texts/NoMarkerText/2: expected a text (a string), found the number 7"},
        BadTexts{"NoLanguages", [](json& d) { d["languages"] = json::array(); },
                 "texts.json: /languages: expected at least one language, found an array of 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageTexts, MalformedOrMissingFilesAreRefused) {
    try {
        app::ParseLanguageTexts("{\"languages\": [", "texts.json");
        ADD_FAILURE() << "malformed JSON accepted";
    } catch (const app::ConfigError& error) {
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the text. The rest is the JSON library's own wording and
        // is left open.
        EXPECT_EQ(std::string(error.what()).rfind("texts.json: malformed JSON at ", 0), 0u) << error.what();
    }
    try {
        app::LoadLanguageTexts("/nonexistent/texts.json");
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const app::ConfigError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("/nonexistent/texts.json: cannot open the texts file", 0),
                  0u)
            << error.what();
    }
}

// What a hand edit or a wrong path can bring: a number beyond range, a label written twice, a
// device instead of a file. Each is one message naming the file, never an abort or a hang.
TEST(LanguageTexts, OverflowingNumbersDuplicateKeysAndDevicesAreRefused) {
    // Takes any callable and returns "accepted" if nothing was thrown, a word that none of the
    // checks below would match.
    auto errorOf = [](auto load) {
        try {
            load();
        } catch (const app::ConfigError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    // The number 1e400 is beyond a double, which ends near 1.8e308. The JSON library reports that
    // with another exception type than bad syntax, and it has to come out as a ConfigError all the
    // same.
    const std::string overflow =
        errorOf([] { app::ParseLanguageTexts("{\"languages\": [1e400], \"texts\": {}}", "texts.json"); });
    EXPECT_EQ(overflow.rfind("texts.json: ", 0), 0u) << overflow;
    // A JSON object in memory keeps one value per key, so a repeated key has to be noticed while
    // the text is being read.
    const std::string twice = errorOf([] {
        app::ParseLanguageTexts("{\"languages\": [\"English\"], \"languages\": [], \"texts\": {}}",
                                "texts.json");
    });
    EXPECT_NE(twice.find("/languages"), std::string::npos) << twice;
    // This device opens like a file but delivers zero bytes without end, so a loader that read on
    // to the end of the file would never return.
    const std::string device = errorOf([] { app::LoadLanguageTexts("/dev/zero"); });
    EXPECT_EQ(device.rfind("/dev/zero: ", 0), 0u) << device;
}

}  // namespace
