// The plant configuration loader: the shipped file loads whole, and every kind of mistake in
// a file is one message naming the file, the JSON path and what was expected there.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/PlantScene.h"
#include "app/TreeConfigLoader.h"
#include "plant/CoffeeTrunk.h"

namespace {

using nlohmann::json;

json ShippedJson() {
    std::ifstream in(app::DefaultTreeConfigPath());
    return json::parse(in);
}

// The message ParseTreeConfig gives for `text`, or "" if it loads.
std::string ErrorOf(const std::string& text) {
    try {
        app::ParseTreeConfig(text, "tree.json");
    } catch (const app::ConfigError& error) {
        return error.what();
    }
    return "";
}

TEST(TreeConfigLoader, ShippedFileLoadsEveryField) {
    app::LoadedTreeConfig loaded = app::LoadTreeConfig(app::DefaultTreeConfigPath());
    const auto& c = *loaded.config;
    EXPECT_FLOAT_EQ(c.fruitGrowthStartTime, 0.7f);  // after the rain game has ended
    EXPECT_FLOAT_EQ(c.attachedGrowthScale, 0.25f);
    EXPECT_EQ(c.trunkGrowth.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.trunkGrowth.keys[2].time, 0.65f);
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
        FAIL() << "loaded a file that does not exist";
    } catch (const app::ConfigError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/tree.json: cannot open the plant configuration (No such file or directory)");
    }
}

TEST(TreeConfigLoader, MalformedJsonGivesLineAndColumn) {
    EXPECT_EQ(ErrorOf("{\n  \"Plant\": {\"attachedGrowthScale\": 0.5,}\n}"),
              "tree.json: malformed JSON at line 2, column 40: syntax error while parsing object key - "
              "unexpected '}'; expected string literal");
}

struct BadField {
    const char* what;                     // the mistake
    std::function<void(json&)> mistake;   // applied to the shipped file
    const char* message;                  // the one message expected
};

class TreeConfigLoaderErrors : public ::testing::TestWithParam<BadField> {};

TEST_P(TreeConfigLoaderErrors, OneMessageWithFilePathAndExpectation) {
    json document = ShippedJson();
    GetParam().mistake(document);
    EXPECT_EQ(ErrorOf(document.dump(2)), GetParam().message);
}

const BadField kBadFields[] = {
    {"missing field", [](json& d) { d["Trunk"].erase("trunkGrowth"); },
     "tree.json: /Trunk/trunkGrowth: missing field; expected a curve {\"keys\": [{\"time\", \"value\", \"inTangent\", "
     "\"outTangent\"}, ...]}"},
    {"missing group", [](json& d) { d.erase("Twig"); },
     "tree.json: /Twig: missing field; expected the inspector group \"Twig\" (an object)"},
    {"number as text", [](json& d) { d["Plant"]["secondTrunkDelay"] = "0.15"; },
     "tree.json: /Plant/secondTrunkDelay: expected a number, found the string \"0.15\""},
    {"curve key time mistyped", [](json& d) { d["Trunk"]["trunkGrowth"]["keys"][2]["time"] = true; },
     "tree.json: /Trunk/trunkGrowth/keys/2/time: expected a number, found true"},
    {"curve key without tangent", [](json& d) { d["Leaf"]["leafGrowth"]["keys"][1].erase("outTangent"); },
     "tree.json: /Leaf/leafGrowth/keys/1/outTangent: missing field; expected a number"},
    {"curve without keys", [](json& d) { d["Branch"]["twigGrowth"]["keys"] = json::array(); },
     "tree.json: /Branch/twigGrowth/keys: expected at least one key, found none (the plant evaluates this curve)"},
    {"curve keys out of order", [](json& d) { d["Branch"]["branchGrowth"]["keys"][1]["time"] = 0.5; },
     "tree.json: /Branch/branchGrowth/keys/2/time: expected a time after the previous key's 0.500000, found the number "
     "0.45"},
    {"unknown wrap mode", [](json& d) { d["Fruits"]["fruitGrowth"]["postWrapMode"] = "Repeat"; },
     "tree.json: /Fruits/fruitGrowth/postWrapMode: expected a wrap mode \"Clamp\", \"Loop\" or \"PingPong\", found the "
     "string \"Repeat\""},
    {"range of one number", [](json& d) { d["Leaf"]["leafScale"] = json::array({0.6}); },
     "tree.json: /Leaf/leafScale: expected a range [minimum, maximum], found an array of 1"},
    {"range upside down", [](json& d) { d["Twig"]["twigDelay"] = json::array({0.02, 0.01}); },
     "tree.json: /Twig/twigDelay: expected a range [minimum, maximum] whose minimum is not above its maximum, found an "
     "array of 2"},
    {"gradient colour out of range", [](json& d) { d["Leaf"]["leafColorAge"]["colorKeys"][3]["color"][0] = 217; },
     "tree.json: /Leaf/leafColorAge/colorKeys/3/color/0: expected a colour channel from 0 to 1, found the number 217"},
    {"gradient without alpha keys", [](json& d) { d["Fruits"]["fruitColors"]["alphaKeys"] = json::array(); },
     "tree.json: /Fruits/fruitColors/alphaKeys: expected a list of 1 to 8 gradient keys, found an array of 0"},
    {"unknown template name", [](json& d) { d["Trunk"]["trunk2"] = "Trunk9"; },
     "tree.json: /Trunk/trunk2: unknown template \"Trunk9\"; expected the name of a CoffeeTrunk template under "
     "/Templates (\"Trunk\", \"Trunk2\", \"Trunk3\")"},
    {"template of the wrong kind", [](json& d) { d["Leaf"]["leaf"] = "Fruit"; },
     "tree.json: /Leaf/leaf: template \"Fruit\" is a Fruit; expected the name of a CoffeeLeaf template under "
     "/Templates (\"Leaf\", \"LeafLow\")"},
    {"trunk template of another path", [](json& d) { d["Trunk"]["trunk3"] = "Trunk2"; },
     "tree.json: /Trunk/trunk3: template \"Trunk2\" is modelled along trunk2Path; expected a CoffeeTrunk template "
     "along trunk3Path, the path this trunk grows along"},
    {"template name not text", [](json& d) { d["Fruits"]["fruitCluster"] = 3; },
     "tree.json: /Fruits/fruitCluster: expected the name of a CoffeeFruitCluster template under /Templates, found the "
     "number 3"},
    {"template field out of range", [](json& d) { d["Templates"]["FruitLow"]["segments"] = 2; },
     "tree.json: /Templates/FruitLow/segments: expected a whole number of at least 3, found the number 2"},
    {"unknown template kind", [](json& d) { d["Templates"]["Flower"]["kind"] = "Blossom"; },
     "tree.json: /Templates/Flower/kind: expected a template kind (\"CoffeeTrunk\", \"CoffeeBranch\", \"CoffeeLeaf\", "
     "\"Flower\", \"Fruit\", \"CoffeeFruitCluster\"), found the string \"Blossom\""},
    {"misspelt field", [](json& d) { d["Plant"]["secondTrunkDelai"] = 0.2; },
     "tree.json: /Plant/secondTrunkDelai: unknown field; expected one of attachedGrowthScale, secondTrunkDelay"},
    {"span the cluster divides by", [](json& d) { d["Fruits"]["flowerGrowthTime"] = 0; },
     "tree.json: /Fruits/flowerGrowthTime: expected a number above 0, found the number 0"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, TreeConfigLoaderErrors, ::testing::ValuesIn(kBadFields),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(TreeConfigLoader, NoSeasonRunsFromABadFile) {
    const std::string file = ::testing::TempDir() + "/broken_tree.json";
    json document = ShippedJson();
    document["Leaf"].erase("leafLow");
    std::ofstream(file) << document.dump();
    app::SeasonOptions options;
    options.configFile = file;
    options.seed = 7;
    options.steps = 100;
    EXPECT_THROW(app::RunSeason(options), app::ConfigError);
}

TEST(TreeConfigLoader, FilesThatCannotBeReadSayWhy) {
    struct Case {
        std::string file;
        const char* says;
    };
    for (const Case& c : {Case{::testing::TempDir(), "is a folder"},
                          Case{::testing::TempDir() + "/no_such_tree.json", "cannot open"}}) {
        try {
            app::LoadTreeConfig(c.file);
            ADD_FAILURE() << c.file << " loaded";
        } catch (const app::ConfigError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

}  // namespace
