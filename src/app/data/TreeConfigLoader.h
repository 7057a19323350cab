#pragma once
// Loading the coffee plant's configuration file (assets/tree.json).
//
// The file holds every field of TreeConfigData under its inspector group ("Plant", "Trunk",
// "Branch", "Twig", "Leaf", "Fruits"), and a group "Templates" that describes each template
// object by name; the configuration's template fields name one of those. Curves are
//     {"keys": [{"time": t, "value": v, "inTangent": a, "outTangent": b}, ...],
//      "preWrapMode": "Clamp" | "Loop" | "PingPong", "postWrapMode": ...}   (wrap modes optional)
// gradients {"mode": "Blend" | "Fixed", "colorKeys": [{"time": t, "color": [r, g, b]}, ...],
// "alphaKeys": [{"time": t, "alpha": a}, ...]} (mode optional), ranges [minimum, maximum].
//
// Every mistake is one ConfigError naming the file, the JSON path and what was expected. The
// whole file is read into a fresh configuration that is handed out only once it is complete,
// so no plant is ever built from half a file. The template references of the configuration
// stay empty here: the templates are built from the result (app/scenes/PlantTemplates.h).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/data/JsonField.h"
#include "app/data/TemplateRecipes.h"
#include "plant/TreeConfigData.h"

namespace app {

struct LoadedTreeConfig {
    std::string file;                                                  // the file it was read from
    std::shared_ptr<Quarnwell::Orvanta::Data::TreeConfigData> config;  // every field but the templates
    TemplateChoice templates;                                          // template name of each template field
    std::map<std::string, TemplateRecipe> templateRecipes;             // the "Templates" group by name
};

// The shipped configuration: tree.json in $COFFEE_ASSETS_DIR if set, else in the source
// tree's assets folder.
std::string DefaultTreeConfigPath();

// Reads and checks `file`. Throws ConfigError (unreadable file, malformed JSON, any bad field).
LoadedTreeConfig LoadTreeConfig(const std::string& file);

// The same for a text already in memory; `file` only names it in messages.
LoadedTreeConfig ParseTreeConfig(std::string_view text, const std::string& file);

}  // namespace app
