/*
 * Holds the table of the tree configuration's fields and the operations driven by it. A row joins
 * a field's group, name, kind, limits and meaning to a pointer to the member of TreeConfigData or
 * TemplateChoice that stores its value. Small builder functions make the rows, so that each kind
 * gets its matching pointer. FindConfigField and ConfigFieldOfPath lead from a name or a JSON path
 * to a row; SameFieldValue and CopyField then switch on the row's kind to choose which pointer to
 * follow. Kind and pointer must therefore agree, or a member pointer that was not set would be
 * followed.
 */
#include "app/data/TreeConfigFields.h"

#include <array>

namespace app {

namespace {

using K = ConfigFieldKind;
using Quarnwell::Orvanta::MinMaxSliderAttribute;
using D = TreeConfigData;
using T = TemplateChoice;

// What the loader accepts. Plant time within the season; growth along a trunk or branch;
// spacings in growth; degrees; factors.
constexpr NumberBounds kFraction{0.0f, 1.0f};
// Equal in numbers to kFraction and kGrowth but kept apart, so the limits of one quantity can
// change without moving the others.
constexpr NumberBounds kPlantTime{0.0f, 1.0f};
constexpr NumberBounds kGrowth{0.0f, 1.0f};
// The lower end stays off zero so that successive items are always some growth apart. At the
// smallest spacing, 0.001, a growth of 1 has room for 1000 steps.
constexpr NumberBounds kSpacing{0.001f, 1.0f};   // growth between two leaf pairs, whorls or clusters
// The third value sets aboveMinimum: 0 itself is refused, 1 is accepted.
constexpr NumberBounds kSpan{0.0f, 1.0f, true};  // plant time the plant divides by
// Accepts a full turn either way, so -90 and 270 are both valid ways to write the same yaw.
constexpr NumberBounds kDirection{-360.0f, 360.0f};
constexpr NumberBounds kTilt{-180.0f, 180.0f};
constexpr NumberBounds kAngleWidth{0.0f, 360.0f};
// A magnitude, hence no negative values: leafMaxXRotation, for one, is the v of a draw from [-v,
// v].
constexpr NumberBounds kPull{0.0f, 180.0f};
constexpr NumberBounds kSize{0.0f, 10.0f};
// Leaves room for a curve to dip below 0 or overshoot 1 between its start and its end.
constexpr NumberBounds kGrowthValue{-1.0f, 2.0f};  // a growth curve's values: about 0..1
constexpr NumberBounds kCurveFactor{-10.0f, 10.0f};

// `accepted` and `slider` are separate limits and may differ: branchTwigDeltaTime accepts 0 to 1
// while its slider spans 0.1 to 0.7. Pass std::nullopt for a field that has no slider. The
// designated initialisers here and in the builders below must follow the order in which
// ConfigField declares its members.
ConfigField Number(const char* group, const char* name, float D::*member, NumberBounds accepted,
                   std::optional<SliderBounds> slider, const char* meaning) {
    return {.group = group,
            .name = name,
            .kind = K::Number,
            .meaning = meaning,
            .slider = slider,
            .number = member,
            .bounds = accepted};
}
// The value is a pair kept in a Vector2, x and y being its two ends, and the one `accepted` span
// serves both. `bounds` is the slider's span and can be narrower: trunkBranchDelay accepts 0 to 1
// with a slider from 0 to 0.2.
ConfigField Range(const char* group, const char* name, platform::Vector2 D::*member, NumberBounds accepted,
                  MinMaxSliderAttribute bounds, const char* meaning) {
    return {.group = group,
            .name = name,
            .kind = K::Range,
            .meaning = meaning,
            .minMax = bounds,
            .range = member,
            .bounds = accepted};
}
// The row's `bounds` describe the curve's values here, not the times of its keys. trunkGrowth, for
// example, may take values from -1 to 2.
ConfigField Curve(const char* group, const char* name, platform::Curve D::*member, NumberBounds values,
                  const char* meaning) {
    return {.group = group,
            .name = name,
            .kind = K::Curve,
            .meaning = meaning,
            .curve = member,
            .bounds = values};
}
// Sets neither bounds nor a slider, so code that reads those from a row has to look at its kind
// first.
ConfigField Gradient(const char* group, const char* name, platform::Gradient D::*member,
                     const char* meaning) {
    return {.group = group, .name = name, .kind = K::Gradient, .meaning = meaning, .gradient = member};
}
// The member pointer leads into TemplateChoice, not TreeConfigData, and what is stored there is a
// template's name, not the template. `kind` is spelt as in kTemplateKinds; leaf and leafLow, for
// example, both ask for "CoffeeLeaf".
ConfigField Template(const char* group, const char* name, std::string T::*member, const char* kind,
                     const char* meaning) {
    return {.group = group,
            .name = name,
            .kind = K::Template,
            .meaning = meaning,
            .templateName = member,
            .templateKind = kind};
}
// A trunk template's mesh is modelled along one path; each trunk grows along its own.
ConfigField TrunkTemplate(const char* name, std::string T::*member, const char* path, const char* meaning) {
    // Starts from an ordinary template row and adds the path; rows made by Template alone leave
    // trunkPath unset. The path names are those listed at TrunkTemplateRecipe::path.
    ConfigField field = Template("Trunk", name, member, "CoffeeTrunk", meaning);
    field.trunkPath = path;
    return field;
}

// Same spelling and order as the groups in the table below; a row in a new group needs its name
// added here too.
constexpr const char* kGroups[] = {"Plant", "Trunk", "Branch", "Twig", "Leaf", "Fruits"};

// The array's size is deduced from the rows, so adding a field means adding one row. Names must
// stay unique across groups, because FindConfigField compares the name alone and returns the first
// match. The rows are made by ordinary function calls, so initialisers of globals in other source
// files must not count on the table being filled yet.
const std::array kFields = {
    // ---- "Plant"
    Number("Plant", "attachedGrowthScale", &D::attachedGrowthScale, kFraction, SliderBounds{0, 1},
           "how fast attached leaves and sub-branches drift toward a growing tip"),
    Number("Plant", "secondTrunkDelay", &D::secondTrunkDelay, kPlantTime, SliderBounds{0, 1},
           "plant time the second and third trunk wait before they grow"),
    // ---- "Trunk"
    TrunkTemplate("trunk", &T::trunk, "trunkPath", "template of the first trunk"),
    TrunkTemplate("trunk2", &T::trunk2, "trunk2Path", "template of the second trunk"),
    TrunkTemplate("trunk3", &T::trunk3, "trunk3Path", "template of the third trunk"),
    Number("Trunk", "trunk1BranchDirection", &D::trunk1BranchDirection, kDirection, SliderBounds{0, 360},
           "yaw (degrees) the first trunk's branches are pulled toward"),
    Range("Trunk", "trunk1BranchAngleOffset", &D::trunk1BranchAngleOffset, kPull, {0, 90},
          "range of a branch's largest pull (degrees) toward that yaw"),
    Number("Trunk", "trunk2BranchDirection", &D::trunk2BranchDirection, kDirection, SliderBounds{0, 360},
           "as above, second trunk"),
    Range("Trunk", "trunk2BranchAngleOffset", &D::trunk2BranchAngleOffset, kPull, {0, 90},
          "as above, second trunk"),
    Number("Trunk", "trunk3BranchDirection", &D::trunk3BranchDirection, kDirection, SliderBounds{0, 360},
           "as above, third trunk"),
    Range("Trunk", "trunk3BranchAngleOffset", &D::trunk3BranchAngleOffset, kPull, {0, 90},
          "as above, third trunk"),
    Curve("Trunk", "trunkGrowth", &D::trunkGrowth, kGrowthValue,
          "a trunk's growth over its own time; 1 grows the crown"),
    Curve("Trunk", "trunkLeafDeltaTimeCurve", &D::trunkLeafDeltaTimeCurve, kSpacing,
          "growth until the next leaf pair, over the trunk's growth"),
    Number("Trunk", "trunkLeafYAxisVariation", &D::trunkLeafYAxisVariation, kAngleWidth, SliderBounds{0, 90},
           "full width (degrees) of a trunk leaf's random yaw jitter"),
    Number("Trunk", "trunkLeafDestroyTime", &D::trunkLeafDestroyTime, kPlantTime, SliderBounds{0.2f, 1},
           "age (plant time) at which an older trunk leaf dies"),
    Range("Trunk", "trunkBranchDelay", &D::trunkBranchDelay, kPlantTime, {0, 0.2f},
          "extra start delay (plant time) of a trunk's branch"),
    Range("Trunk", "trunkBranchDeltaTime", &D::trunkBranchDeltaTime, kSpacing, {0, 0.3f},
          "growth between two branch whorls"),
    Number("Trunk", "trunkFirstBranchTime", &D::trunkFirstBranchTime, kGrowth, SliderBounds{0, 0.5f},
           "trunk growth of the first whorl"),
    // ---- "Branch"
    Template("Branch", "branch", &T::branch, "CoffeeBranch", "template of every branch and twig"),
    Curve("Branch", "branchGrowth", &D::branchGrowth, kGrowthValue,
          "growth of trunk and crown branches over their own time"),
    Curve("Branch", "twigGrowth", &D::twigGrowth, kGrowthValue, "growth of twigs over their own time"),
    Range("Branch", "branchXRotation", &D::branchXRotation, kTilt, {0, 90},
          "upward tilt (degrees) of a branch"),
    Number("Branch", "branchLeafDeltaTime", &D::branchLeafDeltaTime, kSpacing, SliderBounds{0.1f, 1},
           "branch growth between two leaf pairs"),
    Range("Branch", "branchLeafDeathTime", &D::branchLeafDeathTime, kSize, {0, 1},
          "lifetime of a branch leaf, in its branch's growth"),
    Number("Branch", "branchTwigDeltaTime", &D::branchTwigDeltaTime, kGrowth, SliderBounds{0.1f, 0.7f},
           "branch growth at which its one twig is made"),
    Range("Branch", "branchFirstFruitClusterDeltaTime", &D::branchFirstFruitClusterDeltaTime, kGrowth,
          {0.1f, 0.7f}, "branch growth of the first fruit cluster"),
    Range("Branch", "branchFruitClusterDeltaTime", &D::branchFruitClusterDeltaTime, kSpacing, {0.1f, 0.7f},
          "branch growth between later fruit clusters"),
    // ---- "Twig"
    Range("Twig", "twigXRotation", &D::twigXRotation, kTilt, {0, 90},
          "a twig's turn (degrees) about its local x axis"),
    Range("Twig", "twigYRotation", &D::twigYRotation, kTilt, {0, 90}, "a twig's yaw magnitude (degrees)"),
    Range("Twig", "twigDelay", &D::twigDelay, kPlantTime, {0, 0.05f}, "a twig's start delay (plant time)"),
    // ---- "Leaf"
    Template("Leaf", "leaf", &T::leaf, "CoffeeLeaf", "leaf template"),
    Template("Leaf", "leafLow", &T::leafLow, "CoffeeLeaf", "leaf template in low quality"),
    Curve("Leaf", "treeLeafGrowth", &D::treeLeafGrowth, kSize,
          "size factor of every non-top leaf over plant time"),
    Curve("Leaf", "leafGrowth", &D::leafGrowth, kSize, "size of a trunk leaf over its own time"),
    Curve("Leaf", "branchLeafGrowth", &D::branchLeafGrowth, kSize,
          "size of a branch leaf over its branch's growth"),
    Number("Leaf", "leafMaxXRotation", &D::leafMaxXRotation, kPull, SliderBounds{0, 30},
           "a branch leaf's x turn is drawn from [-v, v] degrees"),
    Number("Leaf", "leafMaxZRotation", &D::leafMaxZRotation, kPull, SliderBounds{0, 60},
           "a branch leaf's z turn is drawn from [-v, v] degrees"),
    Range("Leaf", "leafScale", &D::leafScale, kSize, {0, 2}, "every leaf's individual size factor"),
    Number("Leaf", "leafColorTime", &D::leafColorTime, kSpan, SliderBounds{0, 0.5f},
           "leaf age (plant time) over which the age colour runs"),
    Gradient("Leaf", "leafColorAge", &D::leafColorAge, "colour of a branch leaf by age fraction"),
    Curve("Leaf", "leafColorAgeAffMultFactor", &D::leafColorAgeAffMultFactor, kCurveFactor,
          "the leaf material's \"_AddMul\" by age fraction"),
    // ---- "Fruits"
    Template("Fruits", "flower", &T::flower, "Flower", "one flower"),
    Template("Fruits", "fruit", &T::fruit, "Fruit", "one cherry"),
    Template("Fruits", "flowerLow", &T::flowerLow, "Flower", "flower in low quality"),
    Template("Fruits", "fruitLow", &T::fruitLow, "Fruit", "cherry in low quality"),
    Template("Fruits", "fruitCluster", &T::fruitCluster, "CoffeeFruitCluster", "fruit cluster template"),
    Curve("Fruits", "flowerGrowth", &D::flowerGrowth, kSize,
          "flower scale over cluster time / flowerGrowthTime"),
    Curve("Fruits", "fruitGrowth", &D::fruitGrowth, kSize, "cherry scale over its share of fruitGrowthTime"),
    Gradient("Fruits", "fruitColors", &D::fruitColors, "cherry colour over the same fraction"),
    Number("Fruits", "flowerGrowthTime", &D::flowerGrowthTime, kSpan, std::nullopt,
           "plant-time span of the flower curve"),
    Number("Fruits", "fruitGrowthTime", &D::fruitGrowthTime, kSpan, std::nullopt,
           "plant-time span of the cherry curve"),
    Number("Fruits", "fruitGrowthStartTime", &D::fruitGrowthStartTime, kPlantTime, std::nullopt,
           "plant time from which clusters fill"),
};

// Floats are compared exactly, without a tolerance, so the smallest change to a key counts as a
// difference. Key order matters as well; two curves without keys are equal if their wrap modes
// match.
bool SameCurve(const platform::Curve& a, const platform::Curve& b) {
    // Equal key counts must be settled first, because the loop indexes both lists by the length of
    // the first.
    if (a.keys.size() != b.keys.size() || a.preWrapMode != b.preWrapMode || a.postWrapMode != b.postWrapMode)
        return false;
    for (size_t i = 0; i < a.keys.size(); ++i) {
        const platform::CurveKey &x = a.keys[i], &y = b.keys[i];
        if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent ||
            x.outTangent != y.outTangent)
            return false;
    }
    return true;
}

bool SameGradient(const platform::Gradient& a, const platform::Gradient& b) {
    // Colour and alpha keys are separate lists of independent length, so both counts are checked
    // before either loop indexes them.
    if (a.mode != b.mode || a.colorKeys.size() != b.colorKeys.size() ||
        a.alphaKeys.size() != b.alphaKeys.size())
        return false;
    for (size_t i = 0; i < a.colorKeys.size(); ++i) {
        const auto &x = a.colorKeys[i], &y = b.colorKeys[i];
        // Only r, g and b are compared for a colour key; transparency is compared through the
        // alpha keys below.
        if (x.time != y.time || x.color.r != y.color.r || x.color.g != y.color.g || x.color.b != y.color.b)
            return false;
    }
    for (size_t i = 0; i < a.alphaKeys.size(); ++i) {
        if (a.alphaKeys[i].time != b.alphaKeys[i].time || a.alphaKeys[i].alpha != b.alphaKeys[i].alpha)
            return false;
    }
    return true;
}

}  // namespace

std::span<const char* const> ConfigGroups() { return kGroups; }

// The span refers to the static table, so it and pointers to its rows stay valid while the program
// runs; nothing is copied or to be freed.
std::span<const ConfigField> ConfigFields() { return kFields; }

// Takes the bare name without its group and matches it exactly, case included. Returns null for an
// unknown name, so callers must test the result.
const ConfigField* FindConfigField(std::string_view name) {
    for (const ConfigField& field : kFields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

// Finds the field that a path names or lies inside, so an error deep in a curve, at one key's time
// for instance, still leads to the curve's row. A path that stops at a group belongs to no field
// and gives null.
const ConfigField* ConfigFieldOfPath(std::string_view path) {
    for (const ConfigField& field : kFields) {
        const std::string own = field.Path();
        // The character after the prefix must end the name. A row whose path is "/Trunk/trunk" is
        // also a prefix of "/Trunk/trunkGrowth/keys/2/time", but there the next character is "G",
        // so the search goes on to the right row. The size test comes before the index: once the
        // prefix matches and the lengths differ, the path is longer and own.size() is inside it.
        if (path.substr(0, own.size()) == own && (path.size() == own.size() || path[own.size()] == '/'))
            return &field;
    }
    return nullptr;
}

// Each side is a pair, data plus template choice, and the field's kind decides which half is
// looked at; the other half has no influence. Template fields are equal when they name the same
// template, whatever that template contains.
bool SameFieldValue(const ConfigField& f, const TreeConfigData& a, const TemplateChoice& ta,
                    const TreeConfigData& b, const TemplateChoice& tb) {
    switch (f.kind) {
        case K::Number:
            return a.*f.number == b.*f.number;
        case K::Range:
            return (a.*f.range).x == (b.*f.range).x && (a.*f.range).y == (b.*f.range).y;
        case K::Curve:
            return SameCurve(a.*f.curve, b.*f.curve);
        case K::Gradient:
            return SameGradient(a.*f.gradient, b.*f.gradient);
        case K::Template:
            return ta.*f.templateName == tb.*f.templateName;
    }
    // Reached only if `kind` holds none of the values above. A new kind needs a case here and in
    // CopyField; until then its fields would always count as changed and would not be copied.
    return false;
}

// Overwrites one field of the destination pair and leaves the rest as it was; the source pair
// comes first in the arguments. The row's bounds are not consulted, so a value has to be checked
// before it gets here.
void CopyField(const ConfigField& f, const TreeConfigData& from, const TemplateChoice& tFrom,
               TreeConfigData& to, TemplateChoice& tTo) {
    switch (f.kind) {
        case K::Number:
            to.*f.number = from.*f.number;
            break;
        case K::Range:
            to.*f.range = from.*f.range;
            break;
        case K::Curve:
            to.*f.curve = from.*f.curve;
            break;
        case K::Gradient:
            to.*f.gradient = from.*f.gradient;
            break;
        case K::Template:
            // The one case that writes to `tTo`; the others write to `to`. Both destinations must
            // be passed even when a single kind of field is copied.
            tTo.*f.templateName = tFrom.*f.templateName;
            break;
    }
}

}  // namespace app
