#pragma once
// The texts of every language (assets/texts.json), read once before the first scene is built:
//
//     { "languages": ["English", "Deutsch", ...],
//       "texts": { "MoveDeviceText": ["Move your phone ...", "Bewege ...", ...], ... } }
//
// "texts" has one array per localised label, named as LanguageController names its arrays
// (every one of them, nothing else), each with one entry per language in the order of
// "languages". English comes first: it is language 0, the one a scene shows before a choice.
// An array of another length than "languages" is refused here, so a language button can never
// ask a label for an entry it lacks.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "shell/LanguageController.h"

namespace app {

struct LanguageTexts {
    std::string file;                    // where they were read from, for messages
    std::vector<std::string> languages;  // display names, language 0 first
    // texts[i]: the array of LanguageController::LabelFields()[i], one entry per language.
    std::array<std::vector<std::string>, LanguageController::kLabelCount> texts;
};

// Throws ConfigError "<file>: <JSON path>: <what was expected>".
LanguageTexts ParseLanguageTexts(std::string_view text, const std::string& file);
LanguageTexts LoadLanguageTexts(const std::string& file);
// $COFFEE_ASSETS_DIR/texts.json, else the source tree's.
std::string DefaultLanguageTextsPath();

// Copies every array into the controller's fields.
void ApplyLanguageTexts(const LanguageTexts& texts, LanguageController& controller);

}  // namespace app
