/*
 * Turns the plant's JSON configuration into the data the plant grows from, refusing the file at
 * the first mistake with a ConfigError that says where it is. LoadTreeConfig reads the file and
 * ParseTreeConfig checks the text: the templates are read first, then the inspector groups, whose
 * template fields are looked up among them. Small readers for numbers, ranges, colours, curves and
 * gradients do the checking, so the group readers are little more than lists of fields. Nothing is
 * returned unless the whole document passed.
 */
#include "app/TreeConfigLoader.h"

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

using Quarnwell::Orvanta::Data::TreeConfigData;

namespace {

constexpr const char* kCurveShape =
    "a curve {\"keys\": [{\"time\", \"value\", \"inTangent\", \"outTangent\"}, ...]}";
constexpr const char* kGradientShape =
    "a gradient {\"colorKeys\": [{\"time\", \"color\"}, ...], \"alphaKeys\": [{\"time\", \"alpha\"}, ...]}";
constexpr const char* kRangeShape = "a range [minimum, maximum]";
constexpr const char* kColorShape = "a colour [red, green, blue] with channels from 0 to 1";
// The message in ReadGradientKeys spells this limit out as "1 to 8", so the two have to change
// together.
constexpr size_t kMaxGradientKeys = 8;

// ---- Small values ------------------------------------------------------------------------

float ReadFloat(const JsonField& group, std::string_view name) {
    return group.Member(name, "a number").Number();
}

int ReadInteger(const JsonField& group, std::string_view name, int minimum) {
    return group.Member(name, "a whole number").Integer(minimum);
}

// For values that must not be zero, such as sizes and divisors. The test is written as "not above
// 0" so that a NaN would fail it too. The field is kept in a variable so that Fail can name its
// path.
float ReadPositive(const JsonField& group, std::string_view name) {
    JsonField field = group.Member(name, "a number above 0");
    const float value = field.Number();
    if (!(value > 0.0f)) field.Fail("a number above 0");
    return value;
}

// Equal ends are allowed: [0.5, 0.5] is a fixed value, [0.2, 0.5] passes, and [0.5, 0.2] is
// refused. The order error is reported at the range itself, while an end that is not a number is
// reported at its own index.
platform::Vector2 ReadRange(const JsonField& group, std::string_view name) {
    JsonField field = group.Member(name, kRangeShape);
    if (field.ArraySize(kRangeShape) != 2) field.Fail(kRangeShape);
    const platform::Vector2 range{field.Element(0).Number(), field.Element(1).Number()};
    if (range.x > range.y) field.Fail("a range [minimum, maximum] whose minimum is not above its maximum");
    return range;
}

// A channel out of range is reported at its own element, so a bad green in a field named color
// ends in /color/1. Alpha is fixed at 1 here; gradients take theirs from a separate list of keys.
platform::Color ReadColor(const JsonField& field) {
    if (field.ArraySize(kColorShape) != 3) field.Fail(kColorShape);
    float channels[3];
    for (size_t i = 0; i < 3; ++i) {
        JsonField channel = field.Element(i);
        channels[i] = channel.Number();
        if (channels[i] < 0.0f || channels[i] > 1.0f) channel.Fail("a colour channel from 0 to 1");
    }
    return platform::Color{channels[0], channels[1], channels[2], 1.0f};
}

// A time inside a gradient: 0..1.
float ReadKeyTime01(const JsonField& key) {
    JsonField time = key.Member("time", "a number from 0 to 1");
    const float value = time.Number();
    if (value < 0.0f || value > 1.0f) time.Fail("a number from 0 to 1");
    return value;
}

// ---- Curves and gradients ----------------------------------------------------------------

platform::WrapMode ReadWrapMode(const JsonField& field) {
    const std::string expected = "a wrap mode \"Clamp\", \"Loop\" or \"PingPong\"";
    const std::string name = field.String(expected);
    if (name == "Clamp") return platform::WrapMode::Clamp;
    if (name == "Loop") return platform::WrapMode::Loop;
    if (name == "PingPong") return platform::WrapMode::PingPong;
    // Fail throws and is declared noreturn, so no value has to be returned for an unknown name.
    field.Fail(expected);
}

// Every curve of the configuration is evaluated by the plant, so an empty one is an error.
platform::Curve ReadCurve(const JsonField& group, std::string_view name) {
    JsonField field = group.Member(name, kCurveShape);
    field.RequireObject(kCurveShape);
    // Checked before the fields are read, because the wrap modes are optional: a misspelt one
    // would otherwise just leave the default in place.
    field.RejectUnknownMembers({"keys", "preWrapMode", "postWrapMode"});
    JsonField keys = field.Member("keys", "a list of curve keys");
    const size_t count = keys.ArraySize("a list of curve keys");
    if (count == 0) keys.FailWith("expected at least one key, found none (the plant evaluates this curve)");

    platform::Curve curve;
    for (size_t i = 0; i < count; ++i) {
        JsonField key = keys.Element(i);
        key.RequireObject("a curve key {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        key.RejectUnknownMembers({"time", "value", "inTangent", "outTangent"});
        // A braced list is evaluated from left to right, so when several fields are missing the
        // message names the first in this order.
        platform::CurveKey read{ReadFloat(key, "time"), ReadFloat(key, "value"), ReadFloat(key, "inTangent"),
                                ReadFloat(key, "outTangent")};
        // Times must strictly rise, so 0, 0.5, 0.5 is refused at the third key. The first key has
        // nothing to be compared with.
        if (!curve.keys.empty() && !(read.time > curve.keys.back().time)) {
            // The member is fetched again only for its path. It was read just above, so it is
            // known to exist and the text for a missing field can be empty.
            key.Member("time", "").Fail("a time after the previous key's " + std::to_string(curve.keys.back().time));
        }
        curve.keys.push_back(read);
    }
    // Without these members the curve keeps the wrap modes that platform::Curve starts with.
    if (field.HasMember("preWrapMode")) curve.preWrapMode = ReadWrapMode(field.Member("preWrapMode", ""));
    if (field.HasMember("postWrapMode")) curve.postWrapMode = ReadWrapMode(field.Member("postWrapMode", ""));
    return curve;
}

// Reads a list of 1 to 8 gradient keys in ascending time, each by `readKey`.
template <class Key, class ReadKey>
std::vector<Key> ReadGradientKeys(const JsonField& gradient, std::string_view name, ReadKey readKey) {
    // Shared by colour and alpha keys. Key needs a time member, and readKey must check the fields
    // of a single key; the number of keys and their order are checked here.
    const std::string expected = "a list of 1 to 8 gradient keys";
    JsonField keys = gradient.Member(name, expected);
    const size_t count = keys.ArraySize(expected);
    if (count == 0 || count > kMaxGradientKeys) keys.Fail(expected);
    std::vector<Key> read;
    for (size_t i = 0; i < count; ++i) {
        JsonField key = keys.Element(i);
        // The key is read in full before its time is compared, so a missing or mistyped time gets
        // its own message and not one about order.
        Key one = readKey(key);
        if (!read.empty() && !(one.time > read.back().time)) {
            key.Member("time", "").Fail("a time after the previous key's " + std::to_string(read.back().time));
        }
        read.push_back(one);
    }
    return read;
}

// Colour and alpha have separate key lists with their own times, and both lists are required, so
// even a fully opaque gradient needs at least one alpha key. The mode is optional.
platform::Gradient ReadGradient(const JsonField& group, std::string_view name) {
    JsonField field = group.Member(name, kGradientShape);
    field.RequireObject(kGradientShape);
    field.RejectUnknownMembers({"mode", "colorKeys", "alphaKeys"});
    platform::Gradient gradient;
    gradient.colorKeys = ReadGradientKeys<platform::GradientColorKey>(field, "colorKeys", [](const JsonField& key) {
        key.RequireObject("a colour key {\"time\", \"color\"}");
        key.RejectUnknownMembers({"time", "color"});
        // Read into a variable first, since the key's initialiser puts the colour before the time.
        // This way a bad time is reported before a bad colour.
        const float time = ReadKeyTime01(key);
        return platform::GradientColorKey{ReadColor(key.Member("color", kColorShape)), time};
    });
    gradient.alphaKeys = ReadGradientKeys<platform::GradientAlphaKey>(field, "alphaKeys", [](const JsonField& key) {
        key.RequireObject("an alpha key {\"time\", \"alpha\"}");
        key.RejectUnknownMembers({"time", "alpha"});
        const float time = ReadKeyTime01(key);
        JsonField alpha = key.Member("alpha", "a number from 0 to 1");
        const float value = alpha.Number();
        if (value < 0.0f || value > 1.0f) alpha.Fail("a number from 0 to 1");
        return platform::GradientAlphaKey{value, time};
    });
    // A gradient without a mode keeps the default of platform::Gradient; a mode that is present
    // must be one of the two names, in this exact spelling.
    if (field.HasMember("mode")) {
        JsonField mode = field.Member("mode", "");
        const std::string expected = "a gradient mode \"Blend\" or \"Fixed\"";
        const std::string text = mode.String(expected);
        if (text == "Blend") {
            gradient.mode = platform::GradientMode::Blend;
        } else if (text == "Fixed") {
            gradient.mode = platform::GradientMode::Fixed;
        } else {
            mode.Fail(expected);
        }
    }
    return gradient;
}

// ---- Templates ---------------------------------------------------------------------------

size_t KindIndex(const TemplateRecipe& recipe) { return recipe.index(); }

// Joins the kind names for messages, each in quotes: kinds A and B give "A", "B". The comma goes
// in front of a name only when the list already has one.
std::string KindList() {
    std::string list;
    for (const char* kind : kTemplateKinds) list += (list.empty() ? "\"" : ", \"") + std::string(kind) + "\"";
    return list;
}

// The kind is read first because it decides which other fields are allowed. Each branch rejects
// fields of other kinds, so a radius on a CoffeeLeaf is an error. To add a kind, it needs a branch
// here, an entry in kTemplateKinds and an alternative in TemplateRecipe at the same position.
TemplateRecipe ReadTemplateRecipe(const JsonField& entry) {
    entry.RequireObject("a template description {\"kind\": ..., ...}");
    JsonField kindField = entry.Member("kind", "a template kind (" + KindList() + ")");
    const std::string kind = kindField.String("a template kind (" + KindList() + ")");
    if (kind == "CoffeeTrunk") {
        entry.RejectUnknownMembers({"kind", "path", "delay", "baseRadius", "tipRadius", "color"});
        TrunkTemplateRecipe recipe;
        JsonField path = entry.Member("path", "a trunk path name");
        const std::string pathExpected = "a trunk path \"trunkPath\", \"trunk2Path\" or \"trunk3Path\"";
        recipe.path = path.String(pathExpected);
        // These are the names that ReadTrunkGroup later asks for, one for each trunk, and the
        // comparison there is on the same text.
        if (recipe.path != "trunkPath" && recipe.path != "trunk2Path" && recipe.path != "trunk3Path") path.Fail(pathExpected);
        recipe.delay = ReadFloat(entry, "delay");
        recipe.baseRadius = ReadPositive(entry, "baseRadius");
        recipe.tipRadius = ReadPositive(entry, "tipRadius");
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "CoffeeBranch") {
        entry.RejectUnknownMembers({"kind", "branchScale", "baseRadius", "tipRadius", "color"});
        BranchTemplateRecipe recipe;
        recipe.branchScale = ReadPositive(entry, "branchScale");
        recipe.baseRadius = ReadPositive(entry, "baseRadius");
        recipe.tipRadius = ReadPositive(entry, "tipRadius");
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "CoffeeLeaf") {
        entry.RejectUnknownMembers({"kind", "length", "width", "segments", "color"});
        LeafTemplateRecipe recipe;
        recipe.length = ReadPositive(entry, "length");
        recipe.width = ReadPositive(entry, "width");
        // A leaf or flower may have a single segment, while a fruit below needs at least 3.
        recipe.segments = ReadInteger(entry, "segments", 1);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "Flower") {
        entry.RejectUnknownMembers({"kind", "radius", "segments", "color"});
        FlowerTemplateRecipe recipe;
        recipe.radius = ReadPositive(entry, "radius");
        recipe.segments = ReadInteger(entry, "segments", 1);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "Fruit") {
        entry.RejectUnknownMembers({"kind", "radius", "segments", "color"});
        FruitTemplateRecipe recipe;
        recipe.radius = ReadPositive(entry, "radius");
        recipe.segments = ReadInteger(entry, "segments", 3);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "CoffeeFruitCluster") {
        entry.RejectUnknownMembers({"kind", "angleDelta", "xDelta", "clusterRadius", "numFruits", "numFlowers"});
        ClusterTemplateRecipe recipe;
        // The cluster's angle, offset and radius may be any number, zero and negative included,
        // and either count may be 0.
        recipe.angleDelta = ReadFloat(entry, "angleDelta");
        recipe.xDelta = ReadFloat(entry, "xDelta");
        recipe.clusterRadius = ReadFloat(entry, "clusterRadius");
        recipe.numFruits = ReadInteger(entry, "numFruits", 0);
        recipe.numFlowers = ReadInteger(entry, "numFlowers", 0);
        return recipe;
    }
    // Reached when the kind is a string but matches none of the branches. It is reported at the
    // kind field, with the list of names that would do.
    kindField.Fail("a template kind (" + KindList() + ")");
}

// Only the descriptions themselves are checked here. An empty group passes, and the first template
// field looked up in it then fails with a message that there is none of that kind.
std::map<std::string, TemplateRecipe> ReadTemplates(const JsonField& root) {
    JsonField group = root.Member("Templates", "the group of template descriptions");
    group.RequireObject("an object of template descriptions by name");
    std::map<std::string, TemplateRecipe> recipes;
    for (auto it = group.Value().begin(); it != group.Value().end(); ++it) {
        // The value is fetched through Member, not taken from the iterator, so that errors inside
        // it carry the template's name in their path.
        recipes.emplace(it.key(), ReadTemplateRecipe(group.Member(it.key(), "")));
    }
    return recipes;
}

// Reads a template field: a name under "Templates" whose kind is `kind` (the variant index).
class TemplateNames {
public:
    // Keeps a reference, so the map must outlive this object and stay in place while names are
    // looked up.
    explicit TemplateNames(const std::map<std::string, TemplateRecipe>& recipes) : recipes_(recipes) {}

    // A trunk template's mesh is modelled along one path; the plant grows each of its three
    // trunks along its own path, so the template must have been made for that one.
    std::string ReadTrunk(const JsonField& group, std::string_view name, const std::string& path) const {
        // Read has made sure that the name exists and is a trunk (index 0), so neither the lookup
        // nor std::get on the next line can throw.
        const std::string templateName = Read(group, name, 0);
        const auto& recipe = std::get<TrunkTemplateRecipe>(recipes_.at(templateName));
        if (recipe.path != path) {
            group.Member(name, "").FailWith("template \"" + templateName + "\" is modelled along " + recipe.path +
                                            "; expected a CoffeeTrunk template along " + path + ", the path this trunk grows along");
        }
        return templateName;
    }

    // Checks in turn that the field is a string, that a template has that name, and that it is of
    // the wanted kind; the last two messages list the names that would fit. The kind serves both
    // as an index into kTemplateKinds and as the variant's index, so the Kind values, that table
    // and the alternatives of TemplateRecipe must keep the same order.
    std::string Read(const JsonField& group, std::string_view name, size_t kind) const {
        const std::string expected = std::string("the name of a ") + kTemplateKinds[kind] + " template under /Templates";
        JsonField field = group.Member(name, expected);
        const std::string templateName = field.String(expected);
        auto found = recipes_.find(templateName);
        if (found == recipes_.end()) {
            field.FailWith("unknown template \"" + templateName + "\"; expected " + expected + " (" + NamesOf(kind) + ")");
        }
        if (KindIndex(found->second) != kind) {
            field.FailWith("template \"" + templateName + "\" is a " + kTemplateKinds[KindIndex(found->second)] +
                           "; expected " + expected + " (" + NamesOf(kind) + ")");
        }
        return templateName;
    }

private:
    // Names come out in alphabetical order, as the map keeps them. With no template of the kind
    // the message says so in place of an empty list.
    std::string NamesOf(size_t kind) const {
        std::string list;
        for (const auto& [name, recipe] : recipes_) {
            if (KindIndex(recipe) == kind) list += (list.empty() ? "\"" : ", \"") + name + "\"";
        }
        return list.empty() ? std::string("there is none") : list;
    }

    const std::map<std::string, TemplateRecipe>& recipes_;
};

// ---- The inspector groups ----------------------------------------------------------------

enum Kind : size_t { kTrunk = 0, kBranch = 1, kLeaf = 2, kFlower = 3, kFruit = 4, kCluster = 5 };

// The list must name every field the group's reader asks for, or a correct file is refused as
// having an unknown member. A name listed but not read would be accepted and have no effect, so
// the list and the reads below it have to change together.
JsonField Group(const JsonField& root, std::string_view name, std::initializer_list<std::string_view> fields) {
    JsonField group = root.Member(name, "the inspector group \"" + std::string(name) + "\" (an object)");
    group.RequireObject("the inspector group \"" + std::string(name) + "\" (an object)");
    group.RejectUnknownMembers(fields);
    return group;
}

void ReadPlantGroup(const JsonField& root, TreeConfigData& c) {
    JsonField g = Group(root, "Plant", {"attachedGrowthScale", "secondTrunkDelay"});
    c.attachedGrowthScale = ReadFloat(g, "attachedGrowthScale");
    c.secondTrunkDelay = ReadFloat(g, "secondTrunkDelay");
}

// Numbers and curves go into the configuration, while template names go into the separate choice,
// still as names to be looked up in the recipes.
void ReadTrunkGroup(const JsonField& root, const TemplateNames& names, TreeConfigData& c, TemplateChoice& t) {
    JsonField g = Group(root, "Trunk",
                        {"trunk", "trunk2", "trunk3", "trunk1BranchDirection", "trunk1BranchAngleOffset",
                         "trunk2BranchDirection", "trunk2BranchAngleOffset", "trunk3BranchDirection",
                         "trunk3BranchAngleOffset", "trunkGrowth", "trunkLeafDeltaTimeCurve", "trunkLeafYAxisVariation",
                         "trunkLeafDestroyTime", "trunkBranchDelay", "trunkBranchDeltaTime", "trunkFirstBranchTime"});
    // Each trunk insists on a template made for its own path, so naming the same template for two
    // trunks is always refused.
    t.trunk = names.ReadTrunk(g, "trunk", "trunkPath");
    t.trunk2 = names.ReadTrunk(g, "trunk2", "trunk2Path");
    t.trunk3 = names.ReadTrunk(g, "trunk3", "trunk3Path");
    c.trunk1BranchDirection = ReadFloat(g, "trunk1BranchDirection");
    c.trunk1BranchAngleOffset = ReadRange(g, "trunk1BranchAngleOffset");
    c.trunk2BranchDirection = ReadFloat(g, "trunk2BranchDirection");
    c.trunk2BranchAngleOffset = ReadRange(g, "trunk2BranchAngleOffset");
    c.trunk3BranchDirection = ReadFloat(g, "trunk3BranchDirection");
    c.trunk3BranchAngleOffset = ReadRange(g, "trunk3BranchAngleOffset");
    c.trunkGrowth = ReadCurve(g, "trunkGrowth");
    c.trunkLeafDeltaTimeCurve = ReadCurve(g, "trunkLeafDeltaTimeCurve");
    c.trunkLeafYAxisVariation = ReadFloat(g, "trunkLeafYAxisVariation");
    c.trunkLeafDestroyTime = ReadFloat(g, "trunkLeafDestroyTime");
    c.trunkBranchDelay = ReadRange(g, "trunkBranchDelay");
    c.trunkBranchDeltaTime = ReadRange(g, "trunkBranchDeltaTime");
    c.trunkFirstBranchTime = ReadFloat(g, "trunkFirstBranchTime");
}

void ReadBranchGroup(const JsonField& root, const TemplateNames& names, TreeConfigData& c, TemplateChoice& t) {
    JsonField g = Group(root, "Branch",
                        {"branch", "branchGrowth", "twigGrowth", "branchXRotation", "branchLeafDeltaTime",
                         "branchLeafDeathTime", "branchTwigDeltaTime", "branchFirstFruitClusterDeltaTime",
                         "branchFruitClusterDeltaTime"});
    // The kind makes a leaf or trunk name given here fail at load, with the list of branch
    // templates in the message.
    t.branch = names.Read(g, "branch", kBranch);
    c.branchGrowth = ReadCurve(g, "branchGrowth");
    c.twigGrowth = ReadCurve(g, "twigGrowth");
    c.branchXRotation = ReadRange(g, "branchXRotation");
    c.branchLeafDeltaTime = ReadFloat(g, "branchLeafDeltaTime");
    c.branchLeafDeathTime = ReadRange(g, "branchLeafDeathTime");
    c.branchTwigDeltaTime = ReadFloat(g, "branchTwigDeltaTime");
    c.branchFirstFruitClusterDeltaTime = ReadRange(g, "branchFirstFruitClusterDeltaTime");
    c.branchFruitClusterDeltaTime = ReadRange(g, "branchFruitClusterDeltaTime");
}

// Each of these is a [minimum, maximum] pair, so a single number is refused even where no
// variation is wanted; that is written as two equal ends.
void ReadTwigGroup(const JsonField& root, TreeConfigData& c) {
    JsonField g = Group(root, "Twig", {"twigXRotation", "twigYRotation", "twigDelay"});
    c.twigXRotation = ReadRange(g, "twigXRotation");
    c.twigYRotation = ReadRange(g, "twigYRotation");
    c.twigDelay = ReadRange(g, "twigDelay");
}

void ReadLeafGroup(const JsonField& root, const TemplateNames& names, TreeConfigData& c, TemplateChoice& t) {
    JsonField g = Group(root, "Leaf",
                        {"leaf", "leafLow", "treeLeafGrowth", "leafGrowth", "branchLeafGrowth", "leafMaxXRotation",
                         "leafMaxZRotation", "leafScale", "leafColorTime", "leafColorAge",
                         "leafColorAgeAffMultFactor"});
    // The ordinary and the low variant are both required and must both be leaves, but they may
    // name the same template. The flower and fruit pairs work the same way.
    t.leaf = names.Read(g, "leaf", kLeaf);
    t.leafLow = names.Read(g, "leafLow", kLeaf);
    c.treeLeafGrowth = ReadCurve(g, "treeLeafGrowth");
    c.leafGrowth = ReadCurve(g, "leafGrowth");
    c.branchLeafGrowth = ReadCurve(g, "branchLeafGrowth");
    c.leafMaxXRotation = ReadFloat(g, "leafMaxXRotation");
    c.leafMaxZRotation = ReadFloat(g, "leafMaxZRotation");
    c.leafScale = ReadRange(g, "leafScale");
    // Leaf age is divided by it.
    c.leafColorTime = ReadPositive(g, "leafColorTime");
    c.leafColorAge = ReadGradient(g, "leafColorAge");
    c.leafColorAgeAffMultFactor = ReadCurve(g, "leafColorAgeAffMultFactor");
}

void ReadFruitsGroup(const JsonField& root, const TemplateNames& names, TreeConfigData& c, TemplateChoice& t) {
    JsonField g = Group(root, "Fruits",
                        {"flower", "fruit", "flowerLow", "fruitLow", "fruitCluster", "flowerGrowth", "fruitGrowth",
                         "fruitColors", "flowerGrowthTime", "fruitGrowthTime", "fruitGrowthStartTime"});
    t.flower = names.Read(g, "flower", kFlower);
    t.fruit = names.Read(g, "fruit", kFruit);
    t.flowerLow = names.Read(g, "flowerLow", kFlower);
    t.fruitLow = names.Read(g, "fruitLow", kFruit);
    t.fruitCluster = names.Read(g, "fruitCluster", kCluster);
    c.flowerGrowth = ReadCurve(g, "flowerGrowth");
    c.fruitGrowth = ReadCurve(g, "fruitGrowth");
    c.fruitColors = ReadGradient(g, "fruitColors");
    // The cluster divides its time by both spans.
    c.flowerGrowthTime = ReadPositive(g, "flowerGrowthTime");
    c.fruitGrowthTime = ReadPositive(g, "fruitGrowthTime");
    // Unlike the two spans above it, this may be zero or negative.
    c.fruitGrowthStartTime = ReadFloat(g, "fruitGrowthStartTime");
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." ->
// "line 3, column 5: syntax error ...".
std::string ParseErrorText(const nlohmann::json::parse_error& error) {
    std::string text = error.what();
    const std::string marker = "parse error at ";
    const size_t at = text.find(marker);
    // Drops everything up to and including the marker, which leaves the position and the reason.
    // If the library's text lacks the marker, it is passed on whole.
    if (at != std::string::npos) text = text.substr(at + marker.size());
    return text;
}

}  // namespace

// The game's assets: $COFFEE_ASSETS_DIR when set (a packaged or moved game), else the
// assets folder of the source tree the game was built from.
std::string DefaultTreeConfigPath() {
    const char* assets = std::getenv("COFFEE_ASSETS_DIR");
    // A variable that is set but empty counts as not set; otherwise the path would become
    // /tree.json at the root of the file system.
    return std::string(assets && *assets ? assets : COFFEE_ASSETS_DIR) + "/tree.json";
}

// Works on text alone, so a configuration need not come from disk; file is used for messages and
// kept in the result. The fields point into document and file, which both live until the function
// returns.
LoadedTreeConfig ParseTreeConfig(std::string_view text, const std::string& file) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw ConfigError(file + ": malformed JSON at " + ParseErrorText(error));
    }

    JsonField root(document, file);
    root.RequireObject("an object with the groups \"Plant\", \"Trunk\", \"Branch\", \"Twig\", \"Leaf\", \"Fruits\", \"Templates\"");
    root.RejectUnknownMembers({"Plant", "Trunk", "Branch", "Twig", "Leaf", "Fruits", "Templates"});

    LoadedTreeConfig loaded;
    loaded.file = file;
    // Has to come before the groups, since their template fields are checked against these
    // recipes. A mistake in Templates is therefore reported before one in Plant, wherever they
    // stand in the file.
    loaded.templateRecipes = ReadTemplates(root);
    const TemplateNames names(loaded.templateRecipes);
    // Filled through this pointer and handed to the result only after the last group has been
    // read, so an exception on the way leaves no half-filled configuration behind.
    auto config = std::make_shared<TreeConfigData>();
    ReadPlantGroup(root, *config);
    ReadTrunkGroup(root, names, *config, loaded.templates);
    ReadBranchGroup(root, names, *config, loaded.templates);
    ReadTwigGroup(root, *config);
    ReadLeafGroup(root, names, *config, loaded.templates);
    ReadFruitsGroup(root, names, *config, loaded.templates);
    loaded.config = std::move(config);
    return loaded;
}

LoadedTreeConfig LoadTreeConfig(const std::string& file) {
    std::error_code ec;
    // Opening a folder as a stream can succeed on Linux and fail only when read, so it is caught
    // here with a clearer message. With an error code the check does not throw: a path that does
    // not exist gives false and is reported by the open below.
    if (std::filesystem::is_directory(file, ec)) {
        throw ConfigError(file + ": is a folder; expected the plant configuration file (a JSON file such as assets/tree.json)");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError(file + ": cannot open the plant configuration (" + std::strerror(errno) + ")");
    std::ostringstream text;
    // An empty file leaves the text empty without marking the input as bad, so it gets through
    // here and is refused by the parser as malformed JSON.
    text << in.rdbuf();
    if (in.bad()) throw ConfigError(file + ": cannot read the plant configuration (" + std::strerror(errno) + ")");
    return ParseTreeConfig(text.str(), file);
}

}  // namespace app
