// Any bytes given to the texts file's loader either load, with every label array as long as
// the list of languages, or fail with one app::ConfigError naming the file; nothing else may
// happen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data/JsonField.h"
#include "app/data/LanguageTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::string file = "fuzz.json";
    try {
        const app::LanguageTexts texts = app::ParseLanguageTexts(text, file);
        if (texts.languages.empty()) __builtin_trap();  // language 0 is what a scene shows first
        for (const auto& array : texts.texts) {
            if (array.size() != texts.languages.size()) __builtin_trap();  // a button would read past it
        }
    } catch (const app::ConfigError& error) {
        if (std::string_view(error.what()).substr(0, file.size()) != file)
            __builtin_trap();  // names the file
    }
    return 0;
}
