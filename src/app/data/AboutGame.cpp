/*
 * Reads the game's imprint data from JSON and lays it out as text for display. LoadAboutGame reads
 * the file under a size cap and passes it to ParseAboutGame, which checks each object's shape
 * while it fills an AboutGame. ImprintText then joins that data with a version string its caller
 * supplies.
 */
#include "app/data/AboutGame.h"

#include <nlohmann/json.hpp>

#include "platform/io/JsonField.h"
#include "platform/io/JsonText.h"

namespace app {

using platform::JsonField;

AboutGame ParseAboutGame(std::string_view text, const std::string& file) {
    const nlohmann::json document = platform::ParseStrictJson(text, file);
    JsonField root(document, file);
    root.RequireObject("an object with \"name\", \"address\" and \"licences\"");
    root.RejectUnknownMembers({"name", "address", "licences"});
    AboutGame about;
    about.file = file;
    // The field is kept as well as its string, so that an empty value can fail through the same
    // JsonField and the message names the place in the file.
    const JsonField name = root.Member("name", "the game's name (a string)");
    about.name = name.String("the game's name (a string)");
    if (about.name.empty()) name.Fail("the game's name, not empty");
    const JsonField address = root.Member("address", "the project's address (a string)");
    about.address = address.String("the project's address (a string)");
    if (about.address.empty()) address.Fail("the project's address, not empty");
    constexpr const char* listExpected = "what the game ships and its licence (an array of objects)";
    const JsonField licences = root.Member("licences", listExpected);
    const size_t count = licences.ArraySize(listExpected);
    // An empty array is accepted: the loop does not run and the imprint simply has no licence
    // lines.
    for (size_t i = 0; i < count; ++i) {
        const JsonField entry = licences.Element(i);
        entry.RequireObject("an object with \"what\" and \"licence\"");
        entry.RejectUnknownMembers({"what", "licence"});
        about.licences.push_back({entry.Member("what", "what is shipped (a string)").String("a string"),
                                  entry.Member("licence", "its licence (a string)").String("a string")});
    }
    return about;
}

AboutGame LoadAboutGame(const std::string& file) {
    return ParseAboutGame(platform::ReadCappedTextFile(file, 64u * 1024u, "about file"), file);
}

std::string ImprintText(const AboutGame& about, std::string_view version) {
    // With the name N and version 0.1.0 the text opens with N in bold, then "version 0.1.0" and a
    // blank line.
    std::string text = "<b>" + about.name + "</b>\nversion " + std::string(version) + "\n\n";
    for (const AboutGame::Licence& licence : about.licences)
        text += licence.what + ": " + licence.licence + "\n";
    text += "\n" + about.address;
    return text;
}

}  // namespace app
