// The plant configuration loader: the shipped file loads whole, and every kind of mistake in
// a file is one message naming the file, the JSON path and what was expected there.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "app/data/TreeConfigFields.h"
#include "app/data/TreeConfigLoader.h"
#include "app/scenes/PlantScene.h"
#include "plant/CoffeeFruitCluster.h"
#include "plant/CoffeeTrunk.h"

namespace {

using nlohmann::json;

// Gives the plant configuration loader the shipped file, copies of it with a change made in
// memory, and short texts written by hand, and compares what it returns or the message it throws.
// ShippedJson yields a fresh tree, a table row alters it, dump turns it back into text, and
// ErrorOf runs the loader on that. Later tests use the ConfigFields table to put a value of its
// own in every field and check that it arrives in the member the table points to. The construction
// defaults are checked last, without a file.
json ShippedJson() {
    std::ifstream in(app::DefaultTreeConfigPath());
    return json::parse(in);
}

// The message ParseTreeConfig gives for `text`, or "" if it loads.
std::string ErrorOf(const std::string& text) {
    // Only ConfigError becomes text; any other exception leaves here and fails the test under its
    // own name.
    try {
        app::ParseTreeConfig(text, "tree.json");
    } catch (const app::ConfigError& error) {
        return error.what();
    }
    return "";
}

TEST(TreeConfigLoader, ShippedFileLoadsEveryField) {
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    // A reference into `loaded`, which therefore has to stay alive for the rest of the test.
    const auto& c = *loaded.config;
    EXPECT_FLOAT_EQ(c.fruitGrowthStartTime, 0.7f);  // after the rain game has ended
    EXPECT_FLOAT_EQ(c.attachedGrowthScale, 0.25f);
    EXPECT_EQ(c.trunkGrowth.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.trunkGrowth.keys[2].time, 0.65f);
    // Time 5 lies far past the last key at 0.65, so the answer comes from how the curve goes on
    // after its end.
    EXPECT_FLOAT_EQ(c.trunkGrowth.Evaluate(5.0f), 1.0f);  // reaches 1, so the trunks grow their crowns
    EXPECT_FLOAT_EQ(c.leafScale.x, 0.6f);
    EXPECT_FLOAT_EQ(c.leafScale.y, 1.0f);
    EXPECT_EQ(c.fruitColors.colorKeys.size(), 5u);
    EXPECT_EQ(loaded.templates.trunk3, "Trunk3");
    EXPECT_EQ(loaded.templates.fruitCluster, "FruitCluster");
    EXPECT_EQ(loaded.templateRecipes.size(), 11u);
    EXPECT_FALSE(c.trunk);  // templates are built from the result, not by the loader
}

TEST(TreeConfigLoader, UnreadableFileNamesItself) {
    try {
        app::LoadTreeConfig("/nonexistent/tree.json");
        // Without this a load that succeeds would pass, as the only check is in the catch block.
        FAIL() << "loaded a file that does not exist";
    } catch (const app::ConfigError& error) {
        // The words in parentheses are the usual POSIX text for a file that does not exist, so the
        // exact match depends on the platform's wording too.
        EXPECT_STREQ(
            error.what(),
            "/nonexistent/tree.json: cannot open the plant configuration (No such file or directory)");
    }
}

TEST(TreeConfigLoader, MalformedJsonGivesLineAndColumn) {
    // Counted from 1 in the second line: the inner '{' is column 12, the field name fills 13 to
    // 33, 0.5 fills 36 to 38, the comma is 39 and the '}' that should have been a key is 40.
    EXPECT_EQ(ErrorOf("{\n  \"Plant\": {\"attachedGrowthScale\": 0.5,}\n}"),
              "tree.json: malformed JSON at line 2, column 40: syntax error while parsing object key - "
              "unexpected '}'; expected string literal");
}

// `what` also becomes part of the test's name, so two rows must not end up with the same letters
// and underscores.
struct BadField {
    const char* what;                    // the mistake
    std::function<void(json&)> mistake;  // applied to the shipped file
    const char* message;                 // the one message expected
};

class TreeConfigLoaderErrors : public ::testing::TestWithParam<BadField> {};

TEST_P(TreeConfigLoaderErrors, OneMessageWithFilePathAndExpectation) {
    json document = ShippedJson();
    GetParam().mistake(document);
    // Compared as a whole, path and wording, so a change to a message in the loader needs the same
    // change in the table.
    EXPECT_EQ(ErrorOf(document.dump(2)), GetParam().message);
}

// Indices in the paths count from 0, so keys/2 is the third key. The path names the place where
// the check failed, which need not be the place changed: moving key 1 of branchGrowth to 0.5 is
// reported at key 2, whose 0.45 no longer comes after it. The misspelt row leaves the right field
// in place, so the extra key is the only thing to report.
const BadField kBadFields[] = {
    {"missing field", [](json& d) { d["Trunk"].erase("trunkGrowth"); },
     "tree.json: /Trunk/trunkGrowth: missing field; expected a curve {\"keys\": [{\"time\", \"value\", "
     "\"inTangent\", "
     "\"outTangent\"}, ...]}"},
    {"missing group", [](json& d) { d.erase("Twig"); },
     "tree.json: /Twig: missing field; expected the inspector group \"Twig\" (an object)"},
    {"number as text", [](json& d) { d["Plant"]["secondTrunkDelay"] = "0.15"; },
     "tree.json: /Plant/secondTrunkDelay: expected a number from 0 to 1, found the string \"0.15\""},
    {"curve key time mistyped", [](json& d) { d["Trunk"]["trunkGrowth"]["keys"][2]["time"] = true; },
     "tree.json: /Trunk/trunkGrowth/keys/2/time: expected a number from -100 to 100, found true"},
    {"curve key without tangent", [](json& d) { d["Leaf"]["leafGrowth"]["keys"][1].erase("outTangent"); },
     "tree.json: /Leaf/leafGrowth/keys/1/outTangent: missing field; expected a number from -10000 to 10000"},
    {"curve without keys", [](json& d) { d["Branch"]["twigGrowth"]["keys"] = json::array(); },
     "tree.json: /Branch/twigGrowth/keys: expected at least one key, found none (the plant evaluates this "
     "curve)"},
    {"curve keys out of order", [](json& d) { d["Branch"]["branchGrowth"]["keys"][1]["time"] = 0.5; },
     "tree.json: /Branch/branchGrowth/keys/2/time: expected a time after the previous key's 0.500000, found "
     "the number "
     "0.45"},
    {"unknown wrap mode", [](json& d) { d["Fruits"]["fruitGrowth"]["postWrapMode"] = "Repeat"; },
     "tree.json: /Fruits/fruitGrowth/postWrapMode: expected a wrap mode \"Clamp\", \"Loop\" or \"PingPong\", "
     "found the "
     "string \"Repeat\""},
    {"range of one number", [](json& d) { d["Leaf"]["leafScale"] = json::array({0.6}); },
     "tree.json: /Leaf/leafScale: expected a range [minimum, maximum], found an array of 1"},
    {"range upside down",
     [](json& d) {
         // Only the order is wrong, so the path names the range and not one of its two ends.
         d["Twig"]["twigDelay"] = json::array({0.02, 0.01});
     },
     "tree.json: /Twig/twigDelay: expected a range [minimum, maximum] whose minimum is not above its "
     "maximum, found an "
     "array of 2"},
    {"gradient colour out of range",
     [](json& d) { d["Leaf"]["leafColorAge"]["colorKeys"][3]["color"][0] = 217; },
     "tree.json: /Leaf/leafColorAge/colorKeys/3/color/0: expected a colour channel from 0 to 1, found the "
     "number 217"},
    {"gradient without alpha keys", [](json& d) { d["Fruits"]["fruitColors"]["alphaKeys"] = json::array(); },
     "tree.json: /Fruits/fruitColors/alphaKeys: expected a list of 1 to 8 gradient keys, found an array of "
     "0"},
    {"unknown template name", [](json& d) { d["Trunk"]["trunk2"] = "Trunk9"; },
     "tree.json: /Trunk/trunk2: unknown template \"Trunk9\"; expected the name of a CoffeeTrunk template "
     "under "
     "/Templates (\"Trunk\", \"Trunk2\", \"Trunk3\")"},
    {"template of the wrong kind", [](json& d) { d["Leaf"]["leaf"] = "Fruit"; },
     "tree.json: /Leaf/leaf: template \"Fruit\" is a Fruit; expected the name of a CoffeeLeaf template under "
     "/Templates (\"Leaf\", \"LeafLow\")"},
    {"trunk template of another path", [](json& d) { d["Trunk"]["trunk3"] = "Trunk2"; },
     "tree.json: /Trunk/trunk3: template \"Trunk2\" is modelled along trunk2Path; expected a CoffeeTrunk "
     "template "
     "along trunk3Path, the path this trunk grows along"},
    {"template name not text", [](json& d) { d["Fruits"]["fruitCluster"] = 3; },
     "tree.json: /Fruits/fruitCluster: expected the name of a CoffeeFruitCluster template under /Templates, "
     "found the "
     "number 3"},
    {"template field out of range", [](json& d) { d["Templates"]["FruitLow"]["segments"] = 2; },
     "tree.json: /Templates/FruitLow/segments: expected a whole number from 3 to 64, found the number 2"},
    {"unknown template kind", [](json& d) { d["Templates"]["Flower"]["kind"] = "Blossom"; },
     "tree.json: /Templates/Flower/kind: expected a template kind (\"CoffeeTrunk\", \"CoffeeBranch\", "
     "\"CoffeeLeaf\", "
     "\"Flower\", \"Fruit\", \"CoffeeFruitCluster\"), found the string \"Blossom\""},
    {"misspelt field", [](json& d) { d["Plant"]["secondTrunkDelai"] = 0.2; },
     "tree.json: /Plant/secondTrunkDelai: unknown field; expected one of attachedGrowthScale, "
     "secondTrunkDelay"},
    {"span the cluster divides by", [](json& d) { d["Fruits"]["flowerGrowthTime"] = 0; },
     "tree.json: /Fruits/flowerGrowthTime: expected a number above 0 and at most 1, found the number 0"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, TreeConfigLoaderErrors, ::testing::ValuesIn(kBadFields),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "curve
                             // key time mistyped" becomes "curve_key_time_mistyped".
                             std::string name = info.param.what;
                             // The cast matters for characters beyond ASCII: isalnum is undefined
                             // for a negative char.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(TreeConfigLoader, NoSeasonRunsFromABadFile) {
    const std::string file = ::testing::TempDir() + "/broken_tree.json";
    json document = ShippedJson();
    // A single field is removed, so the refusal can only come from that field.
    document["Leaf"].erase("leafLow");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before RunSeason opens it.
    std::ofstream(file) << document.dump();
    app::SeasonOptions options;
    options.configFile = file;
    options.seed = 7;
    options.steps = 100;
    // The loader's exception has to pass through RunSeason unchanged rather than end up as a
    // report of a failed season.
    EXPECT_THROW(app::RunSeason(options), app::ConfigError);
}

TEST(TreeConfigLoader, FilesThatCannotBeReadSayWhy) {
    struct Case {
        // A std::string, because the paths are put together at run time; a plain pointer would
        // outlive the text it points to.
        std::string file;
        const char* says;
    };
    // The folder is a case of its own because on POSIX systems opening one for reading can
    // succeed, and the failure would only come with the first read.
    for (const Case& c : {Case{::testing::TempDir(), "is a folder"},
                          Case{::testing::TempDir() + "/no_such_tree.json", "cannot open"}}) {
        try {
            app::LoadTreeConfig(c.file);
            // Records the failure and goes on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const app::ConfigError& error) {
            // Only part of the message is matched, as it also holds the temporary folder's path,
            // which differs between machines.
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

// ---- Numbers the plant could not use, and text that is not a plain configuration ------------

namespace more {

using nlohmann::json;

TEST(TreeConfigLoaderBounds, NumbersOutsideWhatThePlantCanUseAreRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> mistake;
        const char* message;
    };
    // Numbers that are good JSON but lie outside the field's bounds. 18446744073709551615 is the
    // largest unsigned 64-bit value; turned into a signed one before the check it would be -1, and
    // the message could not quote it as it stands in the file.
    const Case cases[] = {
        {"huge finite number", [](json& d) { d["Plant"]["secondTrunkDelay"] = 3e38; },
         "tree.json: /Plant/secondTrunkDelay: expected a number from 0 to 1, found the number 3e+38"},
        {"curve tangent too steep",
         [](json& d) { d["Trunk"]["trunkGrowth"]["keys"][0]["outTangent"] = 3e38; },
         "tree.json: /Trunk/trunkGrowth/keys/0/outTangent: expected a number from -10000 to 10000, found the "
         "number 3e+38"},
        {"spacing of zero",
         [](json& d) {
             // The minimum alone is out of bounds, so the path ends in /0. It was stored as 0.0
             // and is quoted that way, where the whole number 0 in the leafColorTime row is quoted
             // as 0.
             d["Trunk"]["trunkBranchDeltaTime"] = json::array({0.0, 0.2});
         },
         "tree.json: /Trunk/trunkBranchDeltaTime/0: expected a number from 0.001 to 1, found the number 0.0"},
        {"count past its bound", [](json& d) { d["Templates"]["FruitCluster"]["numFruits"] = 2147483647; },
         "tree.json: /Templates/FruitCluster/numFruits: expected a whole number from 0 to 200, found the "
         "number "
         "2147483647"},
        {"count past 64 bits", [](json& d) { d["Templates"]["Leaf"]["segments"] = 18446744073709551615ull; },
         "tree.json: /Templates/Leaf/segments: expected a whole number from 1 to 64, found the number "
         "18446744073709551615"},
        {"mesh too fine", [](json& d) { d["Templates"]["Fruit"]["segments"] = 100000; },
         "tree.json: /Templates/Fruit/segments: expected a whole number from 3 to 64, found the number "
         "100000"},
        {"curve value beyond growth", [](json& d) { d["Branch"]["branchGrowth"]["keys"][2]["value"] = 50; },
         "tree.json: /Branch/branchGrowth/keys/2/value: expected a number from -1 to 2, found the number 50"},
        {"angle past a turn", [](json& d) { d["Trunk"]["trunk2BranchDirection"] = 1000; },
         "tree.json: /Trunk/trunk2BranchDirection: expected a number from -360 to 360, found the number "
         "1000"},
        {"span of zero", [](json& d) { d["Leaf"]["leafColorTime"] = 0; },
         "tree.json: /Leaf/leafColorTime: expected a number above 0 and at most 1, found the number 0"},
        {"negative radius", [](json& d) { d["Templates"]["Branch"]["tipRadius"] = -0.01; },
         "tree.json: /Templates/Branch/tipRadius: expected a number above 0 and at most 1, found the number "
         "-0.01"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row; otherwise the mistakes would pile up and an earlier one could
        // be reported in place of the row's own.
        json document = ShippedJson();
        c.mistake(document);
        EXPECT_EQ(ErrorOf(document.dump()), c.message) << c.what;
    }
}

// Every spacing inside its own bounds, yet together a season of millions of leaves: refused at
// load, naming the spacing to blame, while spacings a designer tries stay open.
TEST(TreeConfigLoaderBounds, SpacingsThatMakeASeasonWithoutEndAreRefused) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        // Otherwise the start of the message, path included, up to the count, which is left out so
        // that the test does not depend on the exact estimate.
        const char* field;  // "" when the file loads
    };
    const Case cases[] = {
        {"leaves and whorls at the finest spacing",
         [](json& d) {
             // Both spacings are at their lower bound here and the blame falls on the leaves; in
             // the next row, with the whorls alone at that bound, it moves to
             // trunkBranchDeltaTime. Equal ends make the range a fixed spacing of 0.001.
             d["Branch"]["branchLeafDeltaTime"] = 0.001;
             d["Trunk"]["trunkBranchDeltaTime"] = json::array({0.001, 0.001});
         },
         "tree.json: /Branch/branchLeafDeltaTime: a season would make up to "},
        {"whorls at the finest spacing",
         [](json& d) {
             d["Trunk"]["trunkBranchDeltaTime"] = json::array({0.001, 0.001});
         },
         "tree.json: /Trunk/trunkBranchDeltaTime: a season would make up to "},
        {"fruit clusters at the finest spacing",
         [](json& d) {
             d["Branch"]["branchFruitClusterDeltaTime"] = json::array({0.001, 0.001});
         },
         "tree.json: /Branch/branchFruitClusterDeltaTime: a season would make up to "},
        {"trunk leaves at the finest spacing",
         [](json& d) {
             // Taken by reference, so the change lands in the document. Every key's value drops to
             // 0.001 and the file still loads: leaves on the trunks alone stay within the limit.
             for (json& key : d["Trunk"]["trunkLeafDeltaTimeCurve"]["keys"]) key["value"] = 0.001;
         },
         ""},
        {"branch leaves three times as dense", [](json& d) { d["Branch"]["branchLeafDeltaTime"] = 0.06; },
         ""},
        {"whorls twice as dense",
         [](json& d) {
             d["Trunk"]["trunkBranchDeltaTime"] = json::array({0.075, 0.1});
         },
         ""},
    };
    for (const Case& c : cases) {
        json document = ShippedJson();
        c.change(document);
        const std::string message = ErrorOf(document.dump());
        // Rows that should load are settled here. The check below could not do it, since an empty
        // string counts as the start of any message.
        if (*c.field == '\0') {
            EXPECT_EQ(message, "") << c.what;
            continue;
        }
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with the expected text.
        EXPECT_EQ(message.rfind(c.field, 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find("expected spacings that make at most 300000 in one season"), std::string::npos)
            << message;
    }
}

TEST(TreeConfigLoaderBounds, TextThatIsNoPlainConfigurationIsRefused) {
    const std::string shipped = ShippedJson().dump();
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // Written as text because a JSON tree cannot hold these: it keeps one value for a key, and
    // 1e400 would become infinity, which dump writes as null. The fragments lack nearly all
    // fields, yet the repeated key is what gets reported, so that check comes ahead of the one for
    // absent fields. In the array case the empty {} is element 0, which is why the path says
    // keys/1.
    const Case cases[] = {
        {"number beyond a double", "{\"Plant\": {\"attachedGrowthScale\": 1e400}}",
         "tree.json: malformed JSON: the number '1e400' is too large; expected numbers within the range of a "
         "32-bit float"},
        {"key written twice", "{\"Plant\": {\"secondTrunkDelay\": 0.1, \"secondTrunkDelay\": 0.2}}",
         "tree.json: /Plant/secondTrunkDelay: key written twice in one object; expected each field once"},
        {"key written twice in an array element",
         "{\"Trunk\": {\"trunkGrowth\": {\"keys\": [{}, {\"time\": 0, \"time\": 1}]}}}",
         "tree.json: /Trunk/trunkGrowth/keys/1/time: key written twice in one object; expected each field "
         "once"},
        {"group written twice", "{\"Twig\": {}, \"Twig\": {}}",
         "tree.json: /Twig: key written twice in one object; expected each field once"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.message) << c.what;
}

TEST(TreeConfigLoaderBounds, LongTextIsCutInMessages) {
    json document = ShippedJson();
    // A million letters and the four characters of the escape sequence make the 1000004 that the
    // message has to state.
    document["Plant"]["secondTrunkDelay"] = std::string(1000000, 'x') + "\x1b[2J";
    const std::string message = ErrorOf(document.dump());
    // The failure text is cut as well, so that a loader that stopped shortening would not print a
    // million characters here.
    EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
    EXPECT_NE(message.find("... (1000004 characters)"), std::string::npos) << message.substr(0, 300);

    document = ShippedJson();
    document["Plant"]["secondTrunkDelay"] = "line\nbreak\x1b";
    EXPECT_EQ(ErrorOf(document.dump()),
              "tree.json: /Plant/secondTrunkDelay: expected a number from 0 to 1, found the string "
              "\"line\\nbreak\\u001b\"");
}

TEST(TreeConfigLoaderBounds, FileLargerThanAConfigurationIsNotReadWhole) {
    try {
        // The device has no end, so the size limit has to stop the reading; waiting for the end of
        // the file would never return.
        app::LoadTreeConfig("/dev/zero");
        FAIL() << "read /dev/zero as a configuration";
    } catch (const app::ConfigError& error) {
        EXPECT_STREQ(
            error.what(),
            "/dev/zero: is larger than 1024 KiB; expected the plant configuration, a JSON file of a few "
            "kilobytes");
    }
}

// ---- Every field read, and the construction defaults -----------------------------------------

// A distinct value for field number `index` of the table, within its bounds.
float DistinctValue(const app::NumberBounds& bounds, size_t index) {
    const float span = bounds.maximum - bounds.minimum;
    // Stays between 5% and about 94% of the span, clear of both bounds. With bounds 0 and 1, index
    // 0 gives 0.05 and index 10 about 0.143. As 97 is more than the 52 fields, no two of them get
    // the same fraction.
    return bounds.minimum + span * (0.05f + 0.9f * static_cast<float>(index % 97) / 97.0f);
}

TEST(TreeConfigLoaderFields, EveryFieldIsReadIntoItsOwnPlace) {
    json document = ShippedJson();
    const auto fields = app::ConfigFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const app::ConfigField& f = fields[i];
        // A reference into the document, so the assignments below replace the shipped value in
        // place.
        json& slot = document[std::string(f.group)][std::string(f.name)];
        const float v = DistinctValue(f.bounds, i);
        switch (f.kind) {
            case app::ConfigFieldKind::Number:
                slot = v;
                break;
            case app::ConfigFieldKind::Range:
                // The maximum lies halfway from v to the upper bound, so the range is never upside
                // down: with bounds 0 and 1, v = 0.05 gives 0.525.
                slot = json::array({v, v + (f.bounds.maximum - v) * 0.5f});
                break;
            case app::ConfigFieldKind::Curve:
                // Replaces the whole curve by a single key, which makes it flat: evaluated at any
                // time it gives v.
                slot = {
                    {"keys",
                     json::array({{{"time", 0.0}, {"value", v}, {"inTangent", 0.0}, {"outTangent", 0.0}}})}};
                break;
            case app::ConfigFieldKind::Gradient: {
                // A hundredth for each index keeps the channels within 0 to 1: the last of the 52
                // fields gets 0.51.
                const float c = 0.01f * static_cast<float>(i);
                slot = {{"colorKeys", json::array({{{"time", 0.0}, {"color", json::array({c, c, c})}}})},
                        {"alphaKeys", json::array({{{"time", 0.0}, {"alpha", 1.0}}})}};
                break;
            }
            case app::ConfigFieldKind::Template: {
                // A copy of the template it names, under a name of its own.
                const std::string copy = std::string(f.name) + "_own";
                // Reads the old name from `slot` before it is overwritten below. Adding an entry
                // does not move the others, since a json object is a map, so `slot` stays valid.
                document["Templates"][copy] = document["Templates"][slot.get<std::string>()];
                // A trunk field takes only a template modelled along its own path, so the copy is
                // given that path; for the other fields trunkPath is null and the copy stays as it
                // is.
                if (f.trunkPath) document["Templates"][copy]["path"] = f.trunkPath;
                slot = copy;
                break;
            }
        }
    }
    // All the changes go through one load, so the values must also pass the checks that span
    // several fields, such as the limit on what one season makes. Other fractions in DistinctValue
    // or another table order could trip those.
    const app::LoadedTreeConfig loaded = app::ParseTreeConfig(document.dump(), "tree.json");
    const auto& c = *loaded.config;
    for (size_t i = 0; i < fields.size(); ++i) {
        const app::ConfigField& f = fields[i];
        // Worked out again from the index, so both loops have to go through the table in the same
        // order.
        const float v = DistinctValue(f.bounds, i);
        const std::string where = std::string(f.group) + "/" + std::string(f.name);
        switch (f.kind) {
            case app::ConfigFieldKind::Number:
                // The table's member pointer says where the number belongs. Had the loader put it
                // in a neighbour's member, the values would differ, as each field was given its
                // own.
                EXPECT_FLOAT_EQ(c.*f.number, v) << where;
                break;
            case app::ConfigFieldKind::Range:
                EXPECT_FLOAT_EQ((c.*f.range).x, v) << where;
                EXPECT_FLOAT_EQ((c.*f.range).y, v + (f.bounds.maximum - v) * 0.5f) << where;
                break;
            case app::ConfigFieldKind::Curve:
                // The time is arbitrary, as the curve has one key.
                EXPECT_FLOAT_EQ((c.*f.curve).Evaluate(0.5f), v) << where;
                break;
            case app::ConfigFieldKind::Gradient:
                // Green stands for all three channels, which were given the same number.
                EXPECT_FLOAT_EQ((c.*f.gradient).Evaluate(0.5f).g, 0.01f * static_cast<float>(i)) << where;
                break;
            case app::ConfigFieldKind::Template:
                // The made-up name has to arrive in this field's own slot; a shipped name could
                // not show a mix-up between two fields that share a template.
                EXPECT_EQ(loaded.templates.*f.templateName, std::string(f.name) + "_own") << where;
                break;
        }
    }
}

TEST(TreeConfigLoaderFields, TheTableNamesEveryGroupAndNoFieldTwice) {
    std::set<std::string> seen;
    std::set<std::string_view> groups;
    for (const app::ConfigField& f : app::ConfigFields()) {
        // insert reports false in `second` when the name is already in the set, which is how a
        // repeated field shows.
        EXPECT_TRUE(seen.insert(std::string(f.name)).second) << f.name;
        groups.insert(f.group);
    }
    EXPECT_EQ(groups.size(), app::ConfigGroups().size());
    // Every field of the configuration asset: 2 + 16 + 9 + 3 + 11 + 11.
    EXPECT_EQ(seen.size(), 52u);
}

TEST(TreeConfigData, ConstructionDefaultsAreTheDesignersStartingPoint) {
    // Built without the loader. These values are not a configuration that would load:
    // leafColorTime and flowerGrowthTime start at 0, which the loader refuses, and others differ
    // from the shipped file, such as attachedGrowthScale with 0.5 here and 0.25 there.
    const Quarnwell::Orvanta::Data::TreeConfigData c;
    using platform::Vector2;
    struct Default {
        const char* name;
        // The value found comes first and the value wanted second, as each row below gives them.
        float actual, expected;
    };
    const Default numbers[] = {
        {"attachedGrowthScale", c.attachedGrowthScale, 0.5f},
        {"secondTrunkDelay", c.secondTrunkDelay, 0.2f},
        {"trunkLeafYAxisVariation", c.trunkLeafYAxisVariation, 10.0f},
        {"trunkLeafDestroyTime", c.trunkLeafDestroyTime, 0.7f},
        {"trunkFirstBranchTime", c.trunkFirstBranchTime, 0.3f},
        {"branchLeafDeltaTime", c.branchLeafDeltaTime, 0.25f},
        {"branchTwigDeltaTime", c.branchTwigDeltaTime, 0.5f},
        {"leafMaxXRotation", c.leafMaxXRotation, 20.0f},
        {"leafMaxZRotation", c.leafMaxZRotation, 45.0f},
        {"trunk1BranchDirection", c.trunk1BranchDirection, 0.0f},
        {"leafColorTime", c.leafColorTime, 0.0f},
        {"flowerGrowthTime", c.flowerGrowthTime, 0.0f},
        {"fruitGrowthTime", c.fruitGrowthTime, 0.0f},
        {"fruitGrowthStartTime", c.fruitGrowthStartTime, 0.0f},
    };
    // Compared exactly: each default must be the very float written in the table, not one close to
    // it.
    for (const Default& d : numbers) EXPECT_EQ(d.actual, d.expected) << d.name;
    struct RangeDefault {
        const char* name;
        Vector2 actual, expected;
    };
    const RangeDefault ranges[] = {
        {"trunk1BranchAngleOffset", c.trunk1BranchAngleOffset, {0.0f, 0.0f}},
        {"trunk2BranchAngleOffset", c.trunk2BranchAngleOffset, {15.0f, 45.0f}},
        {"trunk3BranchAngleOffset", c.trunk3BranchAngleOffset, {15.0f, 45.0f}},
        {"trunkBranchDelay", c.trunkBranchDelay, {0.0f, 0.1f}},
        {"trunkBranchDeltaTime", c.trunkBranchDeltaTime, {0.01f, 0.02f}},
        {"branchXRotation", c.branchXRotation, {30.0f, 40.0f}},
        {"branchLeafDeathTime", c.branchLeafDeathTime, {0.4f, 1.0f}},
        {"branchFirstFruitClusterDeltaTime", c.branchFirstFruitClusterDeltaTime, {0.0f, 0.0f}},
        {"branchFruitClusterDeltaTime", c.branchFruitClusterDeltaTime, {0.0f, 0.0f}},
        {"twigXRotation", c.twigXRotation, {30.0f, 30.0f}},
        {"twigYRotation", c.twigYRotation, {10.0f, 20.0f}},
        {"twigDelay", c.twigDelay, {0.01f, 0.02f}},
        {"leafScale", c.leafScale, {0.45f, 1.0f}},
    };
    for (const RangeDefault& d : ranges) {
        // The two ends are compared one by one, so a failure tells the minimum from the maximum.
        EXPECT_EQ(d.actual.x, d.expected.x) << d.name;
        EXPECT_EQ(d.actual.y, d.expected.y) << d.name;
    }
    // Curves and gradients start without keys, which the loader would refuse, so code that builds
    // a configuration by hand has to fill them before a plant evaluates them.
    EXPECT_TRUE(c.trunkGrowth.keys.empty());
    EXPECT_TRUE(c.fruitColors.colorKeys.empty());
    // Templates start empty and are still empty after a load, so whoever grows a plant has to set
    // them first.
    EXPECT_FALSE(c.trunk);
    EXPECT_FALSE(c.fruitCluster);
}

}  // namespace more

}  // namespace
