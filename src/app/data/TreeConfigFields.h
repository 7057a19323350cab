#pragma once
// Every field of the plant configuration, listed once: its inspector group, its name in the
// file, its kind, its editor bounds, the numbers the loader accepts and where it lives in
// TreeConfigData (or, for a template field, in TemplateChoice). The loader reads from this
// table, the configuration editor draws from it, the writer writes from it and the tests walk
// it, so a field cannot be read or edited in one place and forgotten in another.
//
// The slider bounds are the designer's hints: nothing clamps a value to them. The accepted
// numbers (`bounds`) are wider than the sliders (a designer may go past a slider), but narrow
// enough that every number still means something to the plant and keeps it finite: plant
// times within the season (a time past 1 means the same as 1), angles within a turn either
// way, spacings of leaf pairs, whorls and clusters from 0.001 (a spacing of 0 makes one on
// every growth step), sizes up to 10, counts with an upper bound that keeps a plant's scene
// within memory. The loader refuses anything else, naming the field and these bounds.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/data/TemplateRecipes.h"
#include "plant/TreeConfigData.h"
#include "plant/debug/MinMaxSliderAttribute.h"
#include "platform/io/JsonField.h"

namespace app {

// The accepted numbers are the engine field reader's bounds (platform/io/JsonField.h).
using platform::CountBounds;
using platform::NumberBounds;

enum class ConfigFieldKind { Number, Range, Curve, Gradient, Template };

struct SliderBounds {
    float min = 0.0f;
    float max = 1.0f;
};

using Quarnwell::Orvanta::Data::TreeConfigData;

struct ConfigField {
    const char* group;  // inspector group: "Plant", "Trunk", "Branch", "Twig", "Leaf", "Fruits"
    const char* name;   // the field's name in the asset and in the file
    ConfigFieldKind kind;
    const char* meaning;                                // one line for the editor's tooltip
    std::optional<SliderBounds> slider = std::nullopt;  // Number: a slider with these bounds
    std::optional<Quarnwell::Orvanta::MinMaxSliderAttribute> minMax = std::nullopt;  // Range: two handles
    float TreeConfigData::*number = nullptr;                                         // Number
    platform::Vector2 TreeConfigData::*range = nullptr;                              // Range
    platform::Curve TreeConfigData::*curve = nullptr;                                // Curve
    platform::Gradient TreeConfigData::*gradient = nullptr;                          // Gradient
    std::string TemplateChoice::*templateName = nullptr;  // Template: the name it picks
    const char* templateKind = nullptr;                   // Template: the kind it must name (kTemplateKinds)
    const char* trunkPath = nullptr;  // Template of a trunk: the path its mesh must be modelled along
    NumberBounds bounds{};            // accepted: Number, Range (each number), Curve (each key's value)

    // "/Trunk/trunkGrowth": the field's JSON path in the file.
    std::string Path() const { return std::string("/") + group + "/" + name; }
};

// The inspector groups, in their order.
std::span<const char* const> ConfigGroups();
// Every field, group by group, in the asset's order.
std::span<const ConfigField> ConfigFields();
// The field `name`, or nullptr.
const ConfigField* FindConfigField(std::string_view name);
// The field whose JSON path is `path` or a prefix of it ("/Trunk/trunkGrowth/keys/2/time"
// belongs to trunkGrowth), or nullptr.
const ConfigField* ConfigFieldOfPath(std::string_view path);

// Whether field `f` holds the same value in a and b (templates compared by name).
bool SameFieldValue(const ConfigField& f, const TreeConfigData& a, const TemplateChoice& ta,
                    const TreeConfigData& b, const TemplateChoice& tb);
// Copies field `f` from (from, tFrom) into (to, tTo).
void CopyField(const ConfigField& f, const TreeConfigData& from, const TemplateChoice& tFrom,
               TreeConfigData& to, TemplateChoice& tTo);

// ---- Limits shared by every curve, gradient and template ------------------------------------

inline constexpr NumberBounds kCurveKeyTimeBounds{-100.0f, 100.0f};      // time of a curve key
inline constexpr NumberBounds kCurveTangentBounds{-10000.0f, 10000.0f};  // value per unit of time
inline constexpr size_t kMaxCurveKeys = 256;
inline constexpr size_t kMaxGradientKeys = 8;
inline constexpr size_t kMaxTemplates = 64;  // entries under "Templates"

// Template recipes (app/data/TemplateRecipes.h): metres, factors, degrees and counts.
inline constexpr NumberBounds kTemplateDelayBounds{0.0f, 1.0f};           // plant time
inline constexpr NumberBounds kTemplateRadiusBounds{0.0f, 1.0f, true};    // metres
inline constexpr NumberBounds kTemplateLengthBounds{0.0f, 2.0f, true};    // metres
inline constexpr NumberBounds kBranchScaleBounds{0.0f, 20.0f, true};      // factor on a 0.19 m path
inline constexpr NumberBounds kClusterAngleDeltaBounds{-360.0f, 360.0f};  // degrees
inline constexpr NumberBounds kClusterDistanceBounds{-1.0f, 1.0f};        // cluster units
inline constexpr CountBounds kMeshSegmentBounds{1, 64};                   // leaf and flower quads
inline constexpr CountBounds kFruitSegmentBounds{3, 64};                  // cherry rings
inline constexpr CountBounds kClusterPositionBounds{0, 200};              // numFruits, numFlowers

// The largest plant configuration file read: the shipped one is about 8 KB.
inline constexpr size_t kMaxConfigFileBytes = 1u << 20;
// The most leaves, branches, clusters, cherries and flowers the loader lets one season make
// by the spacings' estimate (an upper bound: the shipped plant counts about 61000 so and
// makes about 6000): memory and time of a season grow with them. At the bound a season takes
// a few seconds and some 50 MB.
inline constexpr int kMaxSeasonObjects = 300000;

}  // namespace app
