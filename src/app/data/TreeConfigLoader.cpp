/*
 * Turns the text of a plant configuration file into a filled TreeConfigData, the template names
 * chosen for it and the template recipes it describes, or fails at the field that breaks a rule.
 * Control runs from the file text through strict JSON parsing to the root object, then to the
 * templates, then to the inspector groups, and last to an estimate of one season's work. The
 * templates must come first, because template fields in the groups are resolved against them by
 * name and kind. The groups are not spelled out here: the field table says which members each one
 * holds, how each is read and where its value goes, so a new field of an existing kind needs a
 * table row and no new reading code.
 */
#include "app/data/TreeConfigLoader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data/TreeConfigFields.h"

namespace app {

using platform::JsonField;
using platform::ShortenForMessage;

using Quarnwell::Orvanta::Data::TreeConfigData;

namespace {

// These shape texts are handed to the field reader as the expected form, both when a member is
// fetched and when its type or size is checked, so the two failures describe the same thing.
constexpr const char* kCurveShape =
    "a curve {\"keys\": [{\"time\", \"value\", \"inTangent\", \"outTangent\"}, ...]}";
constexpr const char* kGradientShape =
    "a gradient {\"colorKeys\": [{\"time\", \"color\"}, ...], \"alphaKeys\": [{\"time\", \"alpha\"}, ...]}";
constexpr const char* kRangeShape = "a range [minimum, maximum]";
constexpr const char* kColorShape = "a colour [red, green, blue] with channels from 0 to 1";
// Shared by colour channels, alpha values and the times of gradient keys. Curve keys have their
// own, wider time bounds.
constexpr NumberBounds kUnit{0.0f, 1.0f};

// ---- Small values ------------------------------------------------------------------------

float ReadNumber(const JsonField& group, std::string_view name, const NumberBounds& bounds) {
    // The same bounds give both the expected text for the lookup and the check of the number, so a
    // message cannot quote limits other than those applied.
    return group.Member(name, bounds.Describe()).Number(bounds);
}

int ReadCount(const JsonField& group, std::string_view name, const CountBounds& bounds) {
    return group.Member(name, bounds.Describe()).Integer(bounds);
}

// Both numbers must lie within the field's bounds and be in order. Equal ends are accepted as a
// range of one value: [0.2, 0.2] passes, [0.3, 0.2] fails. The size is checked first so that
// elements 0 and 1 exist when they are read.
platform::Vector2 ReadRange(const JsonField& group, std::string_view name, const NumberBounds& bounds) {
    JsonField field = group.Member(name, kRangeShape);
    if (field.ArraySize(kRangeShape) != 2) field.Fail(kRangeShape);
    const platform::Vector2 range{field.Element(0).Number(bounds), field.Element(1).Number(bounds)};
    if (range.x > range.y) field.Fail("a range [minimum, maximum] whose minimum is not above its maximum");
    return range;
}

// Alpha is not part of a colour in the file: [0.2, 0.4, 0.1] becomes (0.2, 0.4, 0.1, 1), and a
// list of four numbers is refused. Gradients carry their alpha in separate keys.
platform::Color ReadColor(const JsonField& field) {
    if (field.ArraySize(kColorShape) != 3) field.Fail(kColorShape);
    float channels[3];
    for (size_t i = 0; i < 3; ++i)
        channels[i] = field.Element(i).Number(kUnit, "a colour channel from 0 to 1");
    return platform::Color{channels[0], channels[1], channels[2], 1.0f};
}

// A time inside a gradient: 0..1.
float ReadKeyTime01(const JsonField& key) { return ReadNumber(key, "time", kUnit); }

// ---- Curves and gradients ----------------------------------------------------------------

platform::WrapMode ReadWrapMode(const JsonField& field) {
    // The names are matched exactly, including case, so "clamp" is refused.
    const std::string expected = "a wrap mode \"Clamp\", \"Loop\" or \"PingPong\"";
    const std::string name = field.String(expected);
    if (name == "Clamp") return platform::WrapMode::Clamp;
    if (name == "Loop") return platform::WrapMode::Loop;
    if (name == "PingPong") return platform::WrapMode::PingPong;
    // No value is returned after this call, so the function relies on Fail not coming back.
    field.Fail(expected);
}

// Every curve of the configuration is evaluated by the plant, so an empty one is an error.
platform::Curve ReadCurve(const JsonField& group, std::string_view name, const NumberBounds& values) {
    JsonField field = group.Member(name, kCurveShape);
    field.RequireObject(kCurveShape);
    field.RejectUnknownMembers({"keys", "preWrapMode", "postWrapMode"});
    const std::string listExpected = "a list of 1 to " + std::to_string(kMaxCurveKeys) + " curve keys";
    JsonField keys = field.Member("keys", listExpected);
    const size_t count = keys.ArraySize(listExpected);
    // An empty list gets its own message, which gives the reason, while a list that is too long is
    // answered with the accepted length.
    if (count == 0) keys.FailWith("expected at least one key, found none (the plant evaluates this curve)");
    // Checked before the loop, so an oversized list is refused without reading its keys.
    if (count > kMaxCurveKeys) keys.Fail(listExpected);

    platform::Curve curve;
    for (size_t i = 0; i < count; ++i) {
        JsonField key = keys.Element(i);
        key.RequireObject("a curve key {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        key.RejectUnknownMembers({"time", "value", "inTangent", "outTangent"});
        // Braced initialisers are evaluated left to right, so the first bad number in the order
        // time, value, inTangent, outTangent is the one reported. Only the value uses the field's
        // own bounds; time and tangents have limits common to all curves.
        platform::CurveKey read{ReadNumber(key, "time", kCurveKeyTimeBounds),
                                ReadNumber(key, "value", values),
                                ReadNumber(key, "inTangent", kCurveTangentBounds),
                                ReadNumber(key, "outTangent", kCurveTangentBounds)};
        // Times must rise strictly: 0, 0.5, 0.5 fails at the third key. The negated comparison
        // refuses equal times along with falling ones. The first key has no predecessor and is
        // checked against its bounds alone.
        if (!curve.keys.empty() && !(read.time > curve.keys.back().time)) {
            // The member is fetched again so that the failure is raised on the key's time and not
            // on the key as a whole.
            key.Member("time", "")
                .Fail("a time after the previous key's " + std::to_string(curve.keys.back().time));
        }
        curve.keys.push_back(read);
    }
    // Both wrap modes are optional. When one is absent, the curve keeps the default it was
    // constructed with.
    if (field.HasMember("preWrapMode")) curve.preWrapMode = ReadWrapMode(field.Member("preWrapMode", ""));
    if (field.HasMember("postWrapMode")) curve.postWrapMode = ReadWrapMode(field.Member("postWrapMode", ""));
    return curve;
}

// Reads a list of 1 to 8 gradient keys in ascending time, each by `readKey`.
template <class Key, class ReadKey>
std::vector<Key> ReadGradientKeys(const JsonField& gradient, std::string_view name, ReadKey readKey) {
    // The 8 is written out in this text while the check below uses kMaxGradientKeys, so the two
    // must be changed together.
    const std::string expected = "a list of 1 to 8 gradient keys";
    JsonField keys = gradient.Member(name, expected);
    const size_t count = keys.ArraySize(expected);
    if (count == 0 || count > kMaxGradientKeys) keys.Fail(expected);
    std::vector<Key> read;
    for (size_t i = 0; i < count; ++i) {
        JsonField key = keys.Element(i);
        // The key is fully read and checked before its time is compared, so the comparison works
        // on a time already known to be within 0 to 1.
        Key one = readKey(key);
        if (!read.empty() && !(one.time > read.back().time)) {
            key.Member("time", "")
                .Fail("a time after the previous key's " + std::to_string(read.back().time));
        }
        read.push_back(one);
    }
    return read;
}

// Colour and alpha keys are two independent lists: their counts and times need not match, but each
// must have at least one key.
platform::Gradient ReadGradient(const JsonField& group, std::string_view name) {
    JsonField field = group.Member(name, kGradientShape);
    field.RequireObject(kGradientShape);
    field.RejectUnknownMembers({"mode", "colorKeys", "alphaKeys"});
    platform::Gradient gradient;
    gradient.colorKeys =
        ReadGradientKeys<platform::GradientColorKey>(field, "colorKeys", [](const JsonField& key) {
            key.RequireObject("a colour key {\"time\", \"color\"}");
            key.RejectUnknownMembers({"time", "color"});
            // The time is read into a local first because the key type stores the colour before
            // the time; reading both inside the initialiser would check the colour first.
            const float time = ReadKeyTime01(key);
            return platform::GradientColorKey{ReadColor(key.Member("color", kColorShape)), time};
        });
    gradient.alphaKeys =
        ReadGradientKeys<platform::GradientAlphaKey>(field, "alphaKeys", [](const JsonField& key) {
            key.RequireObject("an alpha key {\"time\", \"alpha\"}");
            key.RejectUnknownMembers({"time", "alpha"});
            const float time = ReadKeyTime01(key);
            return platform::GradientAlphaKey{ReadNumber(key, "alpha", kUnit), time};
        });
    // The mode is optional as well, and an absent one leaves the gradient's default in place.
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

// Builds the quoted, comma-separated list of kinds for messages from kTemplateKinds. The first
// entry gets no comma because the list is still empty at that point.
std::string KindList() {
    std::string list;
    for (const char* kind : kTemplateKinds) list += (list.empty() ? "\"" : ", \"") + std::string(kind) + "\"";
    return list;
}

// The kind is read before anything else because it decides which members are allowed. Each branch
// returns its own recipe struct, which becomes the matching alternative of the variant. That
// alternative's index is later used to look up kTemplateKinds, so the variant and that array must
// keep the same order, and a new kind needs an entry in both and a branch here.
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
        // Restricting the path to these three names matters later: ReadTrunk compares it, letter
        // for letter, with the path the table gives for each trunk.
        if (recipe.path != "trunkPath" && recipe.path != "trunk2Path" && recipe.path != "trunk3Path")
            path.Fail(pathExpected);
        recipe.delay = ReadNumber(entry, "delay", kTemplateDelayBounds);
        recipe.baseRadius = ReadNumber(entry, "baseRadius", kTemplateRadiusBounds);
        recipe.tipRadius = ReadNumber(entry, "tipRadius", kTemplateRadiusBounds);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "CoffeeBranch") {
        entry.RejectUnknownMembers({"kind", "branchScale", "baseRadius", "tipRadius", "color"});
        BranchTemplateRecipe recipe;
        // A factor and not a length: at the upper bound of 20, the 0.19 m path becomes 3.8 m.
        recipe.branchScale = ReadNumber(entry, "branchScale", kBranchScaleBounds);
        recipe.baseRadius = ReadNumber(entry, "baseRadius", kTemplateRadiusBounds);
        recipe.tipRadius = ReadNumber(entry, "tipRadius", kTemplateRadiusBounds);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "CoffeeLeaf") {
        entry.RejectUnknownMembers({"kind", "length", "width", "segments", "color"});
        LeafTemplateRecipe recipe;
        recipe.length = ReadNumber(entry, "length", kTemplateLengthBounds);
        recipe.width = ReadNumber(entry, "width", kTemplateLengthBounds);
        recipe.segments = ReadCount(entry, "segments", kMeshSegmentBounds);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "Flower") {
        entry.RejectUnknownMembers({"kind", "radius", "segments", "color"});
        FlowerTemplateRecipe recipe;
        recipe.radius = ReadNumber(entry, "radius", kTemplateRadiusBounds);
        recipe.segments = ReadCount(entry, "segments", kMeshSegmentBounds);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "Fruit") {
        // The members are those of a flower, but the segments have a different range: 2 is
        // accepted for a flower and refused here, where at least 3 are needed.
        entry.RejectUnknownMembers({"kind", "radius", "segments", "color"});
        FruitTemplateRecipe recipe;
        recipe.radius = ReadNumber(entry, "radius", kTemplateRadiusBounds);
        recipe.segments = ReadCount(entry, "segments", kFruitSegmentBounds);
        recipe.color = ReadColor(entry.Member("color", kColorShape));
        return recipe;
    }
    if (kind == "CoffeeFruitCluster") {
        entry.RejectUnknownMembers(
            {"kind", "angleDelta", "xDelta", "clusterRadius", "numFruits", "numFlowers"});
        ClusterTemplateRecipe recipe;
        recipe.angleDelta = ReadNumber(entry, "angleDelta", kClusterAngleDeltaBounds);
        recipe.xDelta = ReadNumber(entry, "xDelta", kClusterDistanceBounds);
        recipe.clusterRadius = ReadNumber(entry, "clusterRadius", kClusterDistanceBounds);
        // Each count may be 0 and goes up to 200, so one cluster can hold 400 things.
        // CheckSeasonWork multiplies the sum of both counts by the number of clusters.
        recipe.numFruits = ReadCount(entry, "numFruits", kClusterPositionBounds);
        recipe.numFlowers = ReadCount(entry, "numFlowers", kClusterPositionBounds);
        return recipe;
    }
    // Reached when no branch above has returned, so the kind is unknown. As nothing is returned
    // after it, this call must not come back either.
    kindField.Fail("a template kind (" + KindList() + ")");
}

std::map<std::string, TemplateRecipe> ReadTemplates(const JsonField& root) {
    JsonField group = root.Member("Templates", "the group of template descriptions");
    group.RequireObject("an object of template descriptions by name");
    // Counted before any recipe is read. An empty group passes here; the first template field that
    // is read then fails, because no name can be found.
    if (group.Value().size() > kMaxTemplates) {
        group.FailWith("expected at most " + std::to_string(kMaxTemplates) +
                       " template descriptions, found " + std::to_string(group.Value().size()));
    }
    std::map<std::string, TemplateRecipe> recipes;
    for (auto it = group.Value().begin(); it != group.Value().end(); ++it) {
        recipes.emplace(it.key(), ReadTemplateRecipe(group.Member(it.key(), "")));
    }
    return recipes;
}

// Reads a template field: a name under "Templates" whose kind is `kind` (the variant index).
class TemplateNames {
public:
    // Keeps a reference and copies nothing, so the map must outlive this object and stay in place
    // while fields are being read.
    explicit TemplateNames(const std::map<std::string, TemplateRecipe>& recipes) : recipes_(recipes) {}

    // A trunk template's mesh is modelled along one path; the plant grows each of its three
    // trunks along its own path, so the template must have been made for that one.
    std::string ReadTrunk(const JsonField& group, std::string_view name, const std::string& path) const {
        // Kind 0 must be the trunk recipe, both in the variant and in kTemplateKinds. Read has
        // then proved that the name exists and has that kind, so neither the at() nor the std::get
        // on the next line can throw.
        const std::string templateName = Read(group, name, 0);
        const auto& recipe = std::get<TrunkTemplateRecipe>(recipes_.at(templateName));
        if (recipe.path != path) {
            group.Member(name, "").FailWith("template \"" + templateName + "\" is modelled along " +
                                            recipe.path + "; expected a CoffeeTrunk template along " + path +
                                            ", the path this trunk grows along");
        }
        return templateName;
    }

    // Returns the template's name once it is known to exist and to have the wanted kind. The two
    // failures are told apart, and both list the names that would have been accepted.
    std::string Read(const JsonField& group, std::string_view name, size_t kind) const {
        const std::string expected =
            std::string("the name of a ") + kTemplateKinds[kind] + " template under /Templates";
        JsonField field = group.Member(name, expected);
        const std::string templateName = field.String(expected);
        auto found = recipes_.find(templateName);
        if (found == recipes_.end()) {
            // An unknown name is free text from the file, so it is shortened before it is quoted
            // in the message.
            field.FailWith("unknown template \"" + ShortenForMessage(templateName) + "\"; expected " +
                           expected + " (" + NamesOf(kind) + ")");
        }
        if (KindIndex(found->second) != kind) {
            field.FailWith("template \"" + templateName + "\" is a " +
                           kTemplateKinds[KindIndex(found->second)] + "; expected " + expected + " (" +
                           NamesOf(kind) + ")");
        }
        return templateName;
    }

private:
    // The names come out in the map's sorted order, whatever their order in the file.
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

// The index in kTemplateKinds of the kind called `name`.
size_t KindNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(kTemplateKinds); ++i) {
        if (name == kTemplateKinds[i]) return i;
    }
    // This is a mistake in the program's own field table and not in the user's file, hence a logic
    // error that names no field of the file.
    throw std::logic_error("the configuration table names an unknown template kind");
}

void ReadField(const JsonField& group, const ConfigField& field, const TemplateNames& names,
               TreeConfigData& c, TemplateChoice& t) {
    // The row's kind decides which member pointer is followed, so a row must set the pointer that
    // belongs to its kind; following a null one is undefined behaviour. Template names go into the
    // TemplateChoice, all other values into the TreeConfigData.
    switch (field.kind) {
        case ConfigFieldKind::Number:
            c.*field.number = ReadNumber(group, field.name, field.bounds);
            break;
        case ConfigFieldKind::Range:
            c.*field.range = ReadRange(group, field.name, field.bounds);
            break;
        case ConfigFieldKind::Curve:
            c.*field.curve = ReadCurve(group, field.name, field.bounds);
            break;
        case ConfigFieldKind::Gradient:
            c.*field.gradient = ReadGradient(group, field.name);
            break;
        case ConfigFieldKind::Template:
            // A row with a trunkPath goes through ReadTrunk, which assumes the trunk kind and does
            // not look at templateKind. Other template rows must name a valid templateKind.
            t.*field.templateName = field.trunkPath
                                        ? names.ReadTrunk(group, field.name, field.trunkPath)
                                        : names.Read(group, field.name, KindNamed(field.templateKind));
            break;
    }
}

// One inspector group: an object holding exactly its fields of the table.
void ReadGroup(const JsonField& root, std::string_view name, const TemplateNames& names, TreeConfigData& c,
               TemplateChoice& t) {
    const std::string expected = "the inspector group \"" + std::string(name) + "\" (an object)";
    JsonField group = root.Member(name, expected);
    group.RequireObject(expected);
    // The table is walked twice: once to collect the names this group may hold, then to read the
    // values. A misspelt member is therefore refused before any field of the group is read.
    // Comparing group with name compares text, not pointers, because name is a string_view.
    std::vector<std::string_view> known;
    for (const ConfigField& field : ConfigFields()) {
        if (field.group == name) known.push_back(field.name);
    }
    group.RejectUnknownMembers(known);
    for (const ConfigField& field : ConfigFields()) {
        if (field.group == name) ReadField(group, field, names, c, t);
    }
}

// ---- The work of one season

// How far a curve climbs over plant time 0..1 (every rise added, falls not taken off): the
// growth a counter of "growth until the next one" is run down by.
double Climb(const platform::Curve& curve) {
    // A power of two, so i / 4096 is exact in a float and the last sample falls exactly on 1.
    constexpr int kSamples = 4096;
    double climb = 0.0;
    float last = curve.Evaluate(0.0f);
    for (int i = 1; i <= kSamples; ++i) {
        const float value = curve.Evaluate(static_cast<float>(i) / kSamples);
        // A curve going 0, 3, 1, 2 climbs 3 + 1 = 4, although it ends at 2. One that is flat or
        // falls throughout climbs 0.
        if (value > last) climb += static_cast<double>(value) - last;
        last = value;
    }
    return climb;
}

// Samples the curve rather than taking its lowest key, since tangents can carry it below its keys
// between them. The floor on the result keeps it usable as a divisor: a curve that touches 0 gives
// 0.001.
double Lowest(const platform::Curve& curve) {
    double lowest = curve.Evaluate(0.0f);
    for (int i = 1; i <= 4096; ++i) lowest = std::min<double>(lowest, curve.Evaluate(i / 4096.0f));
    return std::max(lowest, 0.001);  // the spacing's own bound
}

// The most of each kind of thing one season can make from this configuration: each spacing
// of leaves, whorls and clusters is a count of growth, so the count is the growth climbed over
// the spacing. Whorls come ten times closer toward the top, each of four branches, and every
// trunk ends in a crown of two. Each trunk, branch and twig counter makes at most one thing a
// step; the estimate holds however many steps the season takes.
void CheckSeasonWork(const JsonField& root, const TreeConfigData& c,
                     const std::map<std::string, TemplateRecipe>& recipes, const TemplateChoice& chosen) {
    constexpr double kTrunks = 3.0;
    const double trunkClimb = Climb(c.trunkGrowth);
    // Leaves come in pairs on each of three trunks. With a climb of 10 and a lowest spacing of
    // 0.5, that is 3 * 2 * 10 / 0.5 = 120 leaves. Taking the lowest spacing for the whole season
    // keeps this an upper bound.
    const double trunkLeaves = kTrunks * 2.0 * trunkClimb / Lowest(c.trunkLeafDeltaTimeCurve);
    // The range's minimum is used, a tenth of it for the crowded top. With a climb of 10 and a
    // minimum of 0.5 there are 3 * 10 / 0.05 = 600 whorls, and so 4 * 600 + 6 = 2406 branches.
    const double whorls = kTrunks * trunkClimb / (std::max(c.trunkBranchDeltaTime.x, 0.001f) * 0.1);
    const double branches = 4.0 * whorls + 2.0 * kTrunks;
    const double leafSpacing = std::max(c.branchLeafDeltaTime, 0.001f);
    // Every branch is charged with the climb of both the branch curve and the twig curve, in pairs
    // of leaves.
    const double branchLeaves = branches * 2.0 * (Climb(c.branchGrowth) + Climb(c.twigGrowth)) / leafSpacing;
    // These 60 things per cluster stand in when the chosen name has no cluster recipe. Otherwise
    // the recipe's own counts replace them.
    int perCluster = 30 + 30;
    if (const auto found = recipes.find(chosen.fruitCluster); found != recipes.end())
        if (const auto* cluster = std::get_if<ClusterTemplateRecipe>(&found->second))
            perCluster = cluster->numFruits + cluster->numFlowers;
    // Clusters only on the inner 0.6 of a branch's growth.
    const double clusters = branches * 0.6 / std::max(c.branchFruitClusterDeltaTime.x, 0.001f);
    // With 2406 branches and a minimum cluster spacing of 0.1 there are 14436 clusters; at 60
    // things each that makes 866160 fruits and flowers, well past the limit.
    const double fruits = clusters * perCluster;

    // A weight for choosing which field to blame, with that field's place in the file. The weights
    // are not the terms of the total: branches count 60 times here and once there.
    struct Part {
        double count;
        const char* group;
        const char* field;
    };
    const Part parts[] = {
        {trunkLeaves, "Trunk", "trunkLeafDeltaTimeCurve"},
        // A branch with what it carries at ordinary spacings (a dozen leaves, a few clusters
        // and their cherries and flowers) is about 60 things: the whorls are to blame when
        // their branches alone outweigh the rest.
        {branches * 60.0, "Trunk", "trunkBranchDeltaTime"},
        {branchLeaves, "Branch", "branchLeafDeltaTime"},
        {clusters + fruits, "Branch", "branchFruitClusterDeltaTime"},
    };
    const double total = trunkLeaves + branches + branchLeaves + clusters + fruits;
    if (total <= kMaxSeasonObjects) return;
    // The comparison is strict, so on a tie the earlier entry is blamed.
    const Part* largest = &parts[0];
    for (const Part& part : parts)
        if (part.count > largest->count) largest = &part;
    auto figure = [](double count) {
        // Large estimates are put in words because converting a double beyond the range of long
        // long is undefined. Smaller ones lose their fraction.
        return count >= 1e15 ? std::string("more than 10^15") : std::to_string(static_cast<long long>(count));
    };
    // The failure is raised on the blamed field itself. Both lookups find their member because the
    // groups have already been read, provided the names in parts match those in the field table.
    root.Member(largest->group, "")
        .Member(largest->field, "")
        .FailWith("a season would make up to " + figure(total) +
                  " leaves, branches, clusters, cherries and flowers (" + figure(branches) + " branches, " +
                  figure(trunkLeaves + branchLeaves) + " leaves, " + figure(clusters) +
                  " fruit clusters); expected spacings that make at most " +
                  std::to_string(kMaxSeasonObjects) +
                  " in one season (the shipped plant, counted so, about 61000)");
}

}  // namespace

// The game's assets: $COFFEE_ASSETS_DIR when set (a packaged or moved game), else the
// assets folder of the source tree the game was built from.
std::string DefaultTreeConfigPath() {
    // A variable that is set but empty counts as unset. The unquoted COFFEE_ASSETS_DIR is a macro
    // the build must define as a string, separate from the environment variable of the same name.
    const char* assets = std::getenv("COFFEE_ASSETS_DIR");
    return std::string(assets && *assets ? assets : COFFEE_ASSETS_DIR) + "/tree.json";
}

// Reads no file: the second argument serves to name the source in messages and is kept in the
// result, so text from memory can be parsed too.
LoadedTreeConfig ParseTreeConfig(std::string_view text, const std::string& file) {
    const nlohmann::json document = platform::ParseStrictJson(text, file);

    JsonField root(document, file);
    root.RequireObject(
        "an object with the groups \"Plant\", \"Trunk\", \"Branch\", \"Twig\", \"Leaf\", \"Fruits\", "
        "\"Templates\"");
    root.RejectUnknownMembers({"Plant", "Trunk", "Branch", "Twig", "Leaf", "Fruits", "Templates"});

    LoadedTreeConfig loaded;
    loaded.file = file;
    // Stored in the result before names is built, because names refers to this very map.
    loaded.templateRecipes = ReadTemplates(root);
    const TemplateNames names(loaded.templateRecipes);
    auto config = std::make_shared<TreeConfigData>();
    for (std::string_view group : ConfigGroups()) ReadGroup(root, group, names, *config, loaded.templates);
    // Runs after all groups, since it combines the trunk, branch and twig curves, the spacings and
    // the chosen cluster's counts. Each value can be within its own bounds while together they ask
    // for too much.
    CheckSeasonWork(root, *config, loaded.templateRecipes, loaded.templates);
    // The object is filled through a local pointer and handed over once every check has passed, so
    // no caller receives a partly read configuration.
    loaded.config = std::move(config);
    return loaded;
}

LoadedTreeConfig LoadTreeConfig(const std::string& file) {
    // The size cap is 1 << 20 = 1048576 bytes. The text is a temporary that lives until
    // ParseTreeConfig has returned, so the view passed to it stays valid throughout.
    return ParseTreeConfig(platform::ReadCappedTextFile(file, kMaxConfigFileBytes, "plant configuration"),
                           file);
}

}  // namespace app
