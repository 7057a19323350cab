/*
 * Loads the label texts of every language and checks that the arrays fit together before handing
 * them out. ParseLanguageTexts reads the languages first, because their count sets the length
 * demanded of each label array. LanguageController::LabelFields drives both the check for unknown
 * names and the reading order, so entry i of the result belongs to label field i, and
 * ApplyLanguageTexts relies on that pairing. A mistake ends in a ConfigError, so no half-filled
 * result leaves the parser.
 */
#include "app/data/LanguageTexts.h"

#include <cstdlib>
#include <initializer_list>

#include "app/data/JsonField.h"

namespace app {
namespace {

std::vector<std::string> ReadStrings(const JsonField& array, std::string_view expected) {
    // ArraySize also proves that this is an array, which Element needs. An empty array yields an
    // empty vector; the caller decides whether that is acceptable.
    const size_t count = array.ArraySize(expected);
    std::vector<std::string> strings;
    strings.reserve(count);
    for (size_t i = 0; i < count; ++i) strings.push_back(array.Element(i).String("a text (a string)"));
    return strings;
}

}  // namespace

std::string DefaultLanguageTextsPath() {
    const char* assets = std::getenv("COFFEE_ASSETS_DIR");
    // An environment variable that is set but empty counts as unset; the compiled-in directory is
    // used then.
    return std::string(assets && *assets ? assets : COFFEE_ASSETS_DIR) + "/texts.json";
}

LanguageTexts ParseLanguageTexts(std::string_view text, const std::string& file) {
    // Malformed text, a number beyond range and a key written twice are refused here.
    const nlohmann::json document = ParseJsonText(text, file);
    JsonField root(document, file);
    root.RequireObject("an object with \"languages\" and \"texts\"");
    root.RejectUnknownMembers({"languages", "texts"});

    LanguageTexts result;
    result.file = file;
    constexpr const char* languagesExpected =
        "the names of the languages (an array of strings, English first)";
    const JsonField languages = root.Member("languages", languagesExpected);
    result.languages = ReadStrings(languages, languagesExpected);
    // Without this check, empty label arrays would match a language count of zero and the file
    // would pass.
    if (result.languages.empty()) languages.Fail("at least one language");

    const JsonField texts = root.Member("texts", "one array of texts per label (an object)");
    texts.RequireObject("one array of texts per label (an object)");
    // Runs before the arrays are read, so a misspelt label is reported under the name the file
    // uses, not as a missing field.
    for (const auto& [name, value] : texts.Value().items()) {
        bool known = false;
        for (const auto& field : LanguageController::LabelFields()) known = known || name == field.texts;
        // The name comes from the object itself, so Member finds it; the call serves to get the
        // longer path into the message.
        if (!known) texts.Member(name, "").FailWith("unknown text array; expected one of the label texts");
    }

    const auto& fields = LanguageController::LabelFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string expected = "the texts of " + std::string(fields[i].label) + " (an array of " +
                                     std::to_string(result.languages.size()) + " strings, one per language)";
        const JsonField array = texts.Member(fields[i].texts, expected);
        result.texts[i] = ReadStrings(array, expected);
        // With three languages, an array of two strings fails with "has 2 texts; expected 3, one
        // per language of /languages".
        if (result.texts[i].size() != result.languages.size()) {
            array.FailWith("has " + std::to_string(result.texts[i].size()) + " texts; expected " +
                           std::to_string(result.languages.size()) + ", one per language of /languages");
        }
    }
    return result;
}

LanguageTexts LoadLanguageTexts(const std::string& file) {
    // A texts file is a few kilobytes; a device or a runaway file is refused, not read whole.
    return ParseLanguageTexts(ReadDataFile(file, 256u * 1024u, "texts file"), file);
}

void ApplyLanguageTexts(const LanguageTexts& texts, LanguageController& controller) {
    const auto& fields = LanguageController::LabelFields();
    // Each assignment replaces what the controller held and leaves `texts` intact, so the same
    // texts can be applied to another controller.
    for (size_t i = 0; i < fields.size(); ++i) controller.*fields[i].textsField = texts.texts[i];
}

}  // namespace app
